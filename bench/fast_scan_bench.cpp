// The fast point search against the plain scan: degrees 2 to 10 on the
// default settings, a step of 1e-7, a degree-20 polynomial with clustered
// roots, huge coefficients on a wide interval, and whole processes, among
// them the scan's former cliffs: high degrees, Wilkinson's polynomial with
// its noisy values, and reports of millions of rows, whose peak memory
// (peak_MB) must not grow with the number of rows.
//
// Built with -DPOLYVISTA_BASELINE_BIN=<bin folder of an earlier build>, the
// whole-process cases run for that build's polyvista as well, side by side
// (names ending in /baseline). The figures to compare are the minimum of
// repetitions: --benchmark_repetitions=5.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/options.h"
#include "analysis/point_search.h"
#include "analysis/polynomial.h"
#include "analysis/report.h"
#include "analysis/search_test_support.h"
#include "platform/extended_arithmetic.h"
#include "whole_process.h"

namespace {

// n real zeros spread over [-8, 8].
Polynomial spreadZeros(int n) {
  std::vector<double> roots;
  for (int k = 0; k < n; ++k)
    roots.push_back(-8.0 + 16.0 * (k + 0.25) / n);
  return Polynomial{productOfRoots(roots)};
}

// Twenty zeros 0.05 apart in [0.5, 1.45].
Polynomial clusteredDegree20() {
  std::vector<double> roots;
  for (int k = 0; k < 20; ++k)
    roots.push_back(0.5 + 0.05 * k);
  return Polynomial{productOfRoots(roots)};
}

// The report's loop on the plain scan.
size_t plainSearch(const Options& options, const Polynomial& p) {
  size_t rows = 0;
  double start = options.lower;
  for (;;) {
    SearchHit hit = findNextPointReference(start, options.upper, options.step, p);
    if (hit.x > options.upper) return rows;
    ++rows;
    start = extendedAdd(hit.x, options.continuation);
  }
}

void fastDegree(benchmark::State& state) {
  Options options;
  Polynomial p = spreadZeros(static_cast<int>(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(runPointSearch(options, p).size());
}
BENCHMARK(fastDegree)->DenseRange(2, 10)->Unit(benchmark::kMicrosecond);

void plainDegree(benchmark::State& state) {
  Options options;
  Polynomial p = spreadZeros(static_cast<int>(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(plainSearch(options, p));
}
BENCHMARK(plainDegree)->Arg(2)->Arg(6)->Arg(10)->Unit(benchmark::kMillisecond);

void fastCubicFineStep(benchmark::State& state) {
  Options options;
  options.step = 0.0000001;
  Polynomial p{{-1, 3, 0, -3.5}};
  for (auto _ : state)
    benchmark::DoNotOptimize(runPointSearch(options, p).size());
}
BENCHMARK(fastCubicFineStep)->Unit(benchmark::kMicrosecond);

void fastClustered20(benchmark::State& state) {
  Options options;
  Polynomial p = clusteredDegree20();
  for (auto _ : state)
    benchmark::DoNotOptimize(runPointSearch(options, p).size());
}
BENCHMARK(fastClustered20)->Unit(benchmark::kMillisecond);

void plainClustered20(benchmark::State& state) {
  Options options;
  Polynomial p = clusteredDegree20();
  for (auto _ : state)
    benchmark::DoNotOptimize(plainSearch(options, p));
}
BENCHMARK(plainClustered20)->Unit(benchmark::kMillisecond);

// Huge coefficients on a wide interval: the values overflow to inf far from
// 0, where only the leading term settles the signs.
void fastHugeCoefficients(benchmark::State& state, std::vector<double> coefficients) {
  Options options;
  options.lower = -1e7;
  options.upper = 1e7;
  options.step = 0.5;
  options.continuation = 0.5;
  Polynomial p{coefficients};
  for (auto _ : state)
    benchmark::DoNotOptimize(runPointSearch(options, p).size());
}
BENCHMARK_CAPTURE(fastHugeCoefficients, cubic, std::vector<double>{1e300, 1e300, 1e300, 1e300})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(fastHugeCoefficients, degree10,
                  std::vector<double>{1e300, -2e300, 3e300, 1e299, -5e300, 1e300, 2e300, -1e300,
                                      4e300, 1e300, -3e300})
    ->Unit(benchmark::kMicrosecond);

// Whole processes, output discarded.
void wholeProcess(benchmark::State& state, const char* executable,
                  const std::vector<std::string>& arguments) {
  std::vector<const char*> argv{"polyvista"};
  for (const std::string& a : arguments)
    argv.push_back(a.c_str());
  runWholeProcess(state, executable, argv);
}

// The coefficients of x^n - 1.
std::vector<std::string> powerMinusOne(int n) {
  std::vector<std::string> c(n + 1, "0");
  c[0] = "1";
  c[n] = "-1";
  return c;
}

// The coefficients of (x - 1)(x - 2)...(x - 20), as doubles.
std::vector<std::string> wilkinson20() {
  std::vector<double> roots;
  for (int k = 1; k <= 20; ++k)
    roots.push_back(k);
  std::vector<std::string> c;
  for (double v : productOfRoots(roots))
    c.push_back(exactText(v));
  return c;
}

std::vector<std::string> with(std::vector<std::string> arguments,
                              const std::vector<std::string>& more) {
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

struct ProcessCase {
  const char* name;
  std::vector<std::string> arguments;
};

std::vector<ProcessCase> processCases() {
  return {
      {"cubic", {"-1", "3", "0", "-3.5", "/n"}},
      {"cubic_step_1e7", {"-1", "3", "0", "-3.5", "/s", "0.0000001", "/n"}},
      {"degree10", {"1", "0", "-55", "0", "1023", "0", "-7645", "0", "21076", "0", "-14400", "/n"}},
      // Within 3x of x^64 - 1: the skip proofs work beyond degree 64.
      {"x64_minus_1", with(powerMinusOne(64), {"/n"})},
      {"x201_minus_1", with(powerMinusOne(201), {"/n"})},
      {"x1000_minus_1", with(powerMinusOne(1000), {"/n"})},
      // 4761 rows among noisy values.
      {"wilkinson20_0_25", with(wilkinson20(), {"/i", "0,25", "/n"})},
      // A zero at every continuation step around 0: 999,901 and 9,999,901
      // rows, with the same peak memory.
      {"long_report_1e6_rows", {"4.9e-324", ",", "/f", "0.000001", "/n"}},
      {"long_report_1e7_rows", {"4.9e-324", ",", "/n"}},
  };
}

double fastest(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

const bool processCasesRegistered = [] {
  std::vector<std::pair<const char*, const char*>> programs{{"", POLYVISTA_EXECUTABLE}};
#ifdef POLYVISTA_BASELINE_EXECUTABLE
  programs.push_back({"/baseline", POLYVISTA_BASELINE_EXECUTABLE});
#endif
  for (const ProcessCase& c : processCases()) {
    for (const auto& [suffix, executable] : programs) {
      std::string name = std::string("wholeProcess/") + c.name + suffix;
      benchmark::RegisterBenchmark(name.c_str(), wholeProcess, executable, c.arguments)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime()
          ->ComputeStatistics("min", fastest);
    }
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
