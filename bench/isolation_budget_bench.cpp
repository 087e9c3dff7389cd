// The isolation budget against CPU time: root isolation of every point set
// of each hard case with the full budget. The counters give the least CPU
// seconds it took, the seconds it was charged (units times
// ISOLATION_UNIT_NANOSECONDS) and their ratio, which the budget's step
// costs are fitted to keep within 0.75 to 1.25; refused says whether the
// budget ran out. Run it on a quiet core: the ratio is of CPU time, but
// caches shared with other processes still slow the steps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "exact/exact_limits.h"
#include "exact/flint_values.h"
#include "exact/point_sets.h"
#include "exact/real_roots.h"
#include "thread_time.h"

namespace {

// The integer polynomial that the doubles c (lowest power first) scale to.
IntPoly integersOfDoubles(const std::vector<double>& c) {
  IntPoly p;
  int lowest = 0;
  for (double a : c) {
    if (a != 0) lowest = std::min(lowest, std::ilogb(a) - 52);
  }
  BigInt v;
  for (size_t i = 0; i < c.size(); ++i) {
    if (c[i] == 0) continue;
    int e = 0;
    const double m = std::frexp(c[i], &e);
    fmpz_set_d(v.v, std::ldexp(m, 53));
    fmpz_mul_2exp(v.v, v.v, static_cast<ulong>(e - 53 - lowest));
    fmpz_poly_set_coeff_fmpz(p.v, static_cast<slong>(i), v.v);
  }
  return p;
}

// Coefficients sign * 10^e, e uniform in -300..300.
IntPoly hostile(int degree) {
  std::mt19937 random(static_cast<unsigned>(degree));
  std::uniform_int_distribution<int> exponent(-300, 300), sign(0, 1);
  std::vector<double> c;
  for (int i = 0; i <= degree; ++i)
    c.push_back((sign(random) ? -1.0 : 1.0) * std::pow(10.0, exponent(random)));
  return integersOfDoubles(c);
}

// T_n with each coefficient rounded to the nearest double.
IntPoly chebyshevAsDoubles(int n) {
  IntPoly t;
  fmpz_poly_chebyshev_t(t.v, static_cast<ulong>(n));
  std::vector<double> c;
  Dyadic a;
  for (slong i = 0; i <= n; ++i) {
    arf_set_fmpz(a.v, t.v->coeffs + i);
    c.push_back(arf_get_d(a.v, ARF_RND_NEAR));
  }
  return integersOfDoubles(c);
}

// x^n - 2 (1000 x - 1)^2: two roots about 10^-(3 + n / 2) apart near 1/1000.
IntPoly closePair(int n) {
  IntPoly p;
  fmpz_poly_set_coeff_si(p.v, n, 1);
  fmpz_poly_set_coeff_si(p.v, 2, -2000000);
  fmpz_poly_set_coeff_si(p.v, 1, 4000);
  fmpz_poly_set_coeff_si(p.v, 0, -2);
  return p;
}

// Integers from -1000 to 1000.
IntPoly randomIntegers(int degree) {
  std::mt19937 random(static_cast<unsigned>(degree));
  std::uniform_int_distribution<int> digit(-1000, 1000);
  IntPoly p;
  for (int i = 0; i <= degree; ++i)
    fmpz_poly_set_coeff_si(p.v, i, digit(random));
  fmpz_poly_set_coeff_si(p.v, degree, 1);
  return p;
}

// (2^40 x - 2^40 - k) for k = 1..count, times x^200 - 3: a cluster of count
// roots within count 2^-40 of 1, amid the roots of the second factor.
IntPoly denseCluster(int count) {
  IntPoly p, factor, spread;
  fmpz_poly_set_coeff_si(p.v, 0, 1);
  BigInt scale;
  fmpz_one(scale.v);
  fmpz_mul_2exp(scale.v, scale.v, 40);
  for (int k = 1; k <= count; ++k) {
    fmpz_poly_set_coeff_fmpz(factor.v, 1, scale.v);
    BigInt root;
    fmpz_add_ui(root.v, scale.v, static_cast<ulong>(k));
    fmpz_neg(root.v, root.v);
    fmpz_poly_set_coeff_fmpz(factor.v, 0, root.v);
    fmpz_poly_mul(p.v, p.v, factor.v);
  }
  fmpz_poly_set_coeff_si(spread.v, 200, 1);
  fmpz_poly_set_coeff_si(spread.v, 0, -3);
  fmpz_poly_mul(p.v, p.v, spread.v);
  return p;
}

// Isolates the roots of every point set of f under one full budget, and
// returns the CPU seconds it took and the units it charged.
std::pair<double, int64_t> isolationRun(const std::vector<PointSet>& sets, bool& refused) {
  IsolationBudget budget{MAX_ISOLATION_WORK};
  const double start = threadSeconds();
  refused = false;
  for (const PointSet& s : sets) {
    std::vector<RootEnclosure> roots;
    if (!isolateRealRoots(s.q.v, budget, roots)) {
      refused = true;
      break;
    }
  }
  // A refused isolation is charged the whole budget: the step that would
  // have overdrawn it is never taken.
  return {threadSeconds() - start, MAX_ISOLATION_WORK - std::max<int64_t>(budget.limbAdditions, 0)};
}

// The least CPU time of up to five runs (while they add up to less than
// 2 s: short runs suffer most from other processes) against the charge.
void isolateWithBudget(benchmark::State& state, const IntPoly& f) {
  for (auto _ : state) {
    const std::vector<PointSet> sets = pointSetsOf(f.v);
    bool refused = false;
    auto [cpu, units] = isolationRun(sets, refused);
    double spent = cpu;
    for (int run = 1; run < 5 && spent < 2; ++run) {
      const double seconds = isolationRun(sets, refused).first;
      cpu = std::min(cpu, seconds);
      spent += seconds;
    }
    const double charged = static_cast<double>(units) * ISOLATION_UNIT_NANOSECONDS * 1e-9;
    state.counters["cpu_s"] = cpu;
    state.counters["charged_s"] = charged;
    state.counters["ratio"] = charged / cpu;
    state.counters["refused"] = refused ? 1 : 0;
  }
}

void BM_BudgetHostile(benchmark::State& state) {
  isolateWithBudget(state, hostile(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_BudgetHostile)->Arg(200)->Arg(500)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

void BM_BudgetChebyshev(benchmark::State& state) {
  isolateWithBudget(state, chebyshevAsDoubles(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_BudgetChebyshev)->Arg(500)->Iterations(1)->Unit(benchmark::kSecond);

void BM_BudgetClosePair(benchmark::State& state) {
  isolateWithBudget(state, closePair(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_BudgetClosePair)
    ->Arg(100)
    ->Arg(200)
    ->Arg(500)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

void BM_BudgetRandomIntegers(benchmark::State& state) {
  isolateWithBudget(state, randomIntegers(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_BudgetRandomIntegers)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

void BM_BudgetDenseCluster(benchmark::State& state) {
  isolateWithBudget(state, denseCluster(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_BudgetDenseCluster)->Arg(12)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
