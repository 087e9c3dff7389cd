// The certified analysis: the median over a fixed mix of polynomials of
// degree 2 to 10 (integer roots, multiple and close roots, random
// coefficients, classic polynomials), Wilkinson's degree-20 polynomial,
// (x-1)^4, and hostile input of degree 200: random huge and tiny
// coefficients, and zeros 2^-1010 and 2^-4040 apart. The whole sketch
// (every real point, exact forms, the curve sketch) on the same mix and
// Wilkinson's polynomial.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "exact/curve_sketch.h"
#include "exact/exact_analysis.h"
#include "exact/exact_forms.h"
#include "exact/exact_input.h"
#include "thread_time.h"

namespace {

Polynomial productOfRoots(const std::vector<double>& roots) {
  std::vector<double> c{1.0};
  for (double r : roots) {
    c.push_back(0.0);
    for (size_t i = c.size() - 1; i > 0; --i)
      c[i] -= r * c[i - 1];
  }
  return Polynomial{c};
}

Polynomial wilkinson(int n) {
  std::vector<double> roots;
  for (int k = 1; k <= n; ++k)
    roots.push_back(k);
  return productOfRoots(roots);
}

std::vector<Polynomial> degreeUpTo10Mix() {
  std::vector<Polynomial> mix;
  std::mt19937 random(8);
  std::uniform_int_distribution<int> digit(-9, 9);
  for (int degree = 2; degree <= 10; ++degree) {
    std::vector<double> integerRoots, closeRoots, randomCoefficients{1.0};
    for (int k = 0; k < degree; ++k) {
      integerRoots.push_back(digit(random));
      closeRoots.push_back(1.0 + k * 1e-3);
      randomCoefficients.push_back(digit(random));
    }
    mix.push_back(productOfRoots(integerRoots));
    mix.push_back(productOfRoots(closeRoots));
    mix.push_back(Polynomial{randomCoefficients});
    mix.push_back(wilkinson(degree));
  }
  mix.push_back(Polynomial{{1, -4, 6, -4, 1}});
  mix.push_back(Polynomial{{128, 0, -256, 0, 160, 0, -32, 0, 1}});
  mix.push_back(Polynomial{{1, 0, -2, 0, 1}});
  mix.push_back(Polynomial{{1, -6, 11, -6}});
  return mix;
}

// Each iteration analyses the whole mix on [-10, 10]; the counters give
// the median and the largest CPU time of one analysis.
void BM_ExactDegreeUpTo10Median(benchmark::State& state) {
  std::vector<Polynomial> mix = degreeUpTo10Mix();
  std::vector<double> seconds;
  for (auto _ : state) {
    for (const Polynomial& p : mix) {
      const double start = threadSeconds();
      benchmark::DoNotOptimize(analyseExactly(p, -10, 10));
      seconds.push_back(threadSeconds() - start);
    }
  }
  std::sort(seconds.begin(), seconds.end());
  state.counters["median_ms"] = seconds[seconds.size() / 2] * 1e3;
  state.counters["max_ms"] = seconds.back() * 1e3;
}
BENCHMARK(BM_ExactDegreeUpTo10Median)->Unit(benchmark::kMillisecond);

void BM_ExactWilkinson20(benchmark::State& state) {
  Polynomial p = wilkinson(20);
  for (auto _ : state)
    benchmark::DoNotOptimize(analyseExactly(p, -30, 30));
}
BENCHMARK(BM_ExactWilkinson20)->Unit(benchmark::kMillisecond);

void BM_ExactFourfoldZero(benchmark::State& state) {
  Polynomial p{{1, -4, 6, -4, 1}};
  for (auto _ : state)
    benchmark::DoNotOptimize(analyseExactly(p, -10, 10));
}
BENCHMARK(BM_ExactFourfoldZero)->Unit(benchmark::kMicrosecond);

// Every real point, its exact forms and the curve sketch: what
// polyvista-exact computes before it writes.
CurveSketch wholeSketch(const Polynomial& p) {
  const ExactAnalysis analysis = analyseExactly(rationalPolynomialOf(p), std::nullopt);
  const std::vector<PointForms> forms = exactFormsOf(analysis.polynomial.v, analysis.points);
  return sketchCurve(analysis.polynomial.v, {}, analysis.points, forms);
}

void BM_SketchDegreeUpTo10Median(benchmark::State& state) {
  std::vector<Polynomial> mix = degreeUpTo10Mix();
  std::vector<double> seconds;
  for (auto _ : state) {
    for (const Polynomial& p : mix) {
      const double start = threadSeconds();
      benchmark::DoNotOptimize(wholeSketch(p));
      seconds.push_back(threadSeconds() - start);
    }
  }
  std::sort(seconds.begin(), seconds.end());
  state.counters["median_ms"] = seconds[seconds.size() / 2] * 1e3;
  state.counters["max_ms"] = seconds.back() * 1e3;
}
BENCHMARK(BM_SketchDegreeUpTo10Median)->Unit(benchmark::kMillisecond);

void BM_SketchWilkinson20(benchmark::State& state) {
  Polynomial p = wilkinson(20);
  for (auto _ : state)
    benchmark::DoNotOptimize(wholeSketch(p));
}
BENCHMARK(BM_SketchWilkinson20)->Unit(benchmark::kMillisecond);

// Degree 200, coefficients from 1e-300 to 1e300 with random signs.
void BM_ExactHostileDegree200(benchmark::State& state) {
  std::mt19937 random(200);
  std::uniform_int_distribution<int> exponent(-300, 300), sign(0, 1);
  std::vector<double> c;
  for (int i = 0; i <= 200; ++i) {
    c.push_back((sign(random) ? -1.0 : 1.0) * std::pow(10.0, exponent(random)));
  }
  Polynomial p{c};
  for (auto _ : state)
    benchmark::DoNotOptimize(analyseExactly(p, -1e300, 1e300));
}
BENCHMARK(BM_ExactHostileDegree200)->Unit(benchmark::kMillisecond);

// x^200 - 2 (2^k x - 1)^2: two zeros about 2^-(101 k) apart around 2^-k,
// each bit of which costs a bisection.
void BM_ExactCloseZerosDegree200(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  std::vector<double> c(201, 0.0);
  c[0] = 1;
  c[198] = -std::ldexp(1.0, 2 * k + 1);
  c[199] = std::ldexp(1.0, k + 2);
  c[200] = -2;
  Polynomial p{c};
  for (auto _ : state)
    benchmark::DoNotOptimize(analyseExactly(p, -1, 1));
}
BENCHMARK(BM_ExactCloseZerosDegree200)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);

// The exact forms alone, on every real point of each polynomial of the
// mix: the factorisation over the rationals and the placement of the
// points.
void BM_FormsDegreeUpTo10Median(benchmark::State& state) {
  std::vector<ExactAnalysis> analyses;
  for (const Polynomial& p : degreeUpTo10Mix())
    analyses.push_back(analyseExactly(rationalPolynomialOf(p), std::nullopt));
  std::vector<double> seconds;
  for (auto _ : state) {
    for (const ExactAnalysis& a : analyses) {
      const double start = threadSeconds();
      benchmark::DoNotOptimize(exactFormsOf(a.polynomial.v, a.points));
      seconds.push_back(threadSeconds() - start);
    }
  }
  std::sort(seconds.begin(), seconds.end());
  state.counters["median_ms"] = seconds[seconds.size() / 2] * 1e3;
  state.counters["max_ms"] = seconds.back() * 1e3;
}
BENCHMARK(BM_FormsDegreeUpTo10Median)->Unit(benchmark::kMillisecond);

void BM_FormsWilkinson(benchmark::State& state) {
  ExactAnalysis a = analyseExactly(
      rationalPolynomialOf(wilkinson(static_cast<int>(state.range(0)))), std::nullopt);
  for (auto _ : state)
    benchmark::DoNotOptimize(exactFormsOf(a.polynomial.v, a.points));
}
BENCHMARK(BM_FormsWilkinson)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
