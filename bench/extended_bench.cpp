// Extended precision: the x87 unit against the integer model, side by side
// in one run. A Horner multiply-add (one chain, and nine side by side, the
// model one lane at a time and two at once), a division, and the whole
// process on Wilkinson's polynomial of degree 20 over [0, 21] with each
// type, and with the software type of an earlier build where
// POLYVISTA_BASELINE_BIN names one. Compare the counter least_user_ms.
#include <benchmark/benchmark.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/soft_extended.h"
#include "platform/soft_extended_lanes.h"
#include "whole_process.h"

namespace {

static_assert(LDBL_MANT_DIG == 64, "the comparison needs the x87 type");

double hardwareMulAdd(double x, double r, double c) {
  return static_cast<double>(static_cast<long double>(x) * r + c);
}

double hardwareDiv(double a, double b) {
  return static_cast<double>(static_cast<long double>(a) / b);
}

// (x - 1)(x - 2)...(x - 20), highest power first.
const std::vector<std::string> WILKINSON_20 = {"1",
                                               "-210",
                                               "20615",
                                               "-1256850",
                                               "53327946",
                                               "-1672280820",
                                               "40171771630",
                                               "-756111184500",
                                               "11310276995381",
                                               "-135585182899530",
                                               "1307535010540395",
                                               "-10142299865511450",
                                               "63030812099294896",
                                               "-311333643161390640",
                                               "1206647803780373360",
                                               "-3599979517947607200",
                                               "8037811822645051776",
                                               "-12870931245150988800",
                                               "13803759753640704000",
                                               "-8752948036761600000",
                                               "2432902008176640000"};

std::vector<double> wilkinsonCoefficients() {
  std::vector<double> c;
  for (const std::string& text : WILKINSON_20)
    c.push_back(std::stod(text));
  return c;
}

// count positions evenly spread over [0, 21], both ends included.
std::vector<double> positions(int count) {
  std::vector<double> xs;
  for (int i = 0; i < count; ++i)
    xs.push_back(21.0 * i / (count - 1));
  return xs;
}

// Horner's scheme for Wilkinson 20 at 256 positions in [0, 21], one
// multiply-add per coefficient; items are multiply-adds.
template <double (*mulAdd)(double, double, double)>
void hornerMulAdd(benchmark::State& state) {
  const std::vector<double> c = wilkinsonCoefficients();
  const std::vector<double> xs = positions(256);
  for (auto _ : state) {
    for (double x : xs) {
      double r = c[0];
      for (size_t i = 1; i < c.size(); ++i)
        r = mulAdd(x, r, c[i]);
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(xs.size() * (c.size() - 1)));
}
BENCHMARK(hornerMulAdd<hardwareMulAdd>)->Name("horner_mul_add/hardware");
BENCHMARK(hornerMulAdd<softMulAddToDouble>)->Name("horner_mul_add/soft");

// The same multiply-adds with nine Horner chains side by side, as the scan
// interleaves its positions and derivatives: throughput instead of the
// latency of one chain. Each kind of lanes takes its positions once
// (set) and then the steps of all chains at once (step).
constexpr int CHAINS = 9;

struct HardwareLanes {
  double x[CHAINS];
  void set(int k, double position) { x[k] = position; }
  void step(double* r, double c) const {
    for (int k = 0; k < CHAINS; ++k)
      r[k] = hardwareMulAdd(x[k], r[k], c);
  }
};

// The software type one lane at a time.
struct SoftOneLane {
  double x[CHAINS];
  void set(int k, double position) { x[k] = position; }
  void step(double* r, double c) const {
    for (int k = 0; k < CHAINS; ++k)
      r[k] = softMulAddToDouble(x[k], r[k], c);
  }
};

// The software type two lanes at a time, as the scan takes it.
struct SoftTwoLanes : SoftLanes<CHAINS> {
  void step(double* r, double c) const { softMulAddLanes(CHAINS, x, xHigh, xLow, r, c); }
};

template <typename Lanes>
void hornerInterleaved(benchmark::State& state) {
  const std::vector<double> c = wilkinsonCoefficients();
  const std::vector<double> xs = positions(28 * CHAINS);
  for (auto _ : state) {
    for (size_t j = 0; j < xs.size(); j += CHAINS) {
      Lanes lanes;
      double r[CHAINS];
      for (int k = 0; k < CHAINS; ++k) {
        lanes.set(k, xs[j + k]);
        r[k] = c[0];
      }
      for (size_t i = 1; i < c.size(); ++i)
        lanes.step(r, c[i]);
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(xs.size() * (c.size() - 1)));
}
BENCHMARK(hornerInterleaved<HardwareLanes>)->Name("horner_interleaved/hardware");
BENCHMARK(hornerInterleaved<SoftOneLane>)->Name("horner_interleaved/soft_one_lane");
BENCHMARK(hornerInterleaved<SoftTwoLanes>)->Name("horner_interleaved/soft_two_lanes");

// Quotients of random doubles of mixed sizes; items are divisions.
template <double (*divide)(double, double)>
void division(benchmark::State& state) {
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> mantissa(-2.0, 2.0);
  std::uniform_int_distribution<int> exponent(-30, 30);
  std::vector<double> a, b, q(1024);
  for (int i = 0; i < 1024; ++i) {
    a.push_back(std::ldexp(mantissa(random), exponent(random)));
    b.push_back(std::ldexp(mantissa(random), exponent(random)));
  }
  for (auto _ : state) {
    for (size_t i = 0; i < a.size(); ++i)
      q[i] = divide(a[i], b[i]);
    benchmark::DoNotOptimize(q.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(a.size()));
}
BENCHMARK(division<hardwareDiv>)->Name("division/hardware");
BENCHMARK(division<softDivToDouble>)->Name("division/soft");

void wilkinsonProcess(benchmark::State& state, const char* executable) {
  std::vector<const char*> argv{"polyvista"};
  for (const std::string& text : WILKINSON_20)
    argv.push_back(text.c_str());
  argv.push_back("/i");
  argv.push_back("0,21");
  argv.push_back("/n");
  runWholeProcess(state, executable, argv);
}
BENCHMARK_CAPTURE(wilkinsonProcess, hardware, POLYVISTA_EXECUTABLE)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(wilkinsonProcess, soft, POLYVISTA_SOFT_EXECUTABLE)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
#ifdef POLYVISTA_BASELINE_SOFT_EXECUTABLE
// The software type as an earlier build made it (POLYVISTA_BASELINE_BIN).
BENCHMARK_CAPTURE(wilkinsonProcess, soft_baseline, POLYVISTA_BASELINE_SOFT_EXECUTABLE)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
#endif

}  // namespace

BENCHMARK_MAIN();
