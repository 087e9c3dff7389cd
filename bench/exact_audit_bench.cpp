// The audit of polyvista-exact: the scan it repeats (fast and plain), the
// matching of the rows, and the whole process for (x-1)^4.
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "analysis/options.h"
#include "analysis/polynomial.h"
#include "analysis/report.h"
#include "exact/scan_audit.h"
#include "whole_process.h"

namespace {

const Polynomial FOURFOLD{{1, -4, 6, -4, 1}};
const std::vector<ExactPoint> FOURFOLD_POINTS = {{1, 1, 1, 0, LABEL_ZERO | LABEL_MINIMUM, 4}};

// Scan with the default settings and audit its 21 rows, as the program does.
void auditWithFastScan(benchmark::State& state) {
  const Options options;
  for (auto _ : state) {
    ScanAudit audit = auditScan(options, FOURFOLD, FOURFOLD_POINTS);
    benchmark::DoNotOptimize(audit.rows.data());
  }
}
BENCHMARK(auditWithFastScan)->Unit(benchmark::kMillisecond);

// The same with the plain scan that evaluates all 2 000 001 positions.
void auditWithPlainScan(benchmark::State& state) {
  const Options options;
  for (auto _ : state) {
    ScanAudit audit =
        auditRows(FOURFOLD, FOURFOLD_POINTS,
                  runPointSearchWith(options, FOURFOLD, findNextPointReference), options.step);
    benchmark::DoNotOptimize(audit.rows.data());
  }
}
BENCHMARK(auditWithPlainScan)->Unit(benchmark::kMillisecond);

// Matching alone: the 21 rows against the point.
void matchRows(benchmark::State& state) {
  const Options options;
  const std::vector<ReportRow> rows = runPointSearch(options, FOURFOLD);
  for (auto _ : state) {
    ScanAudit audit = auditRows(FOURFOLD, FOURFOLD_POINTS, rows, options.step);
    benchmark::DoNotOptimize(audit.rows.data());
  }
}
BENCHMARK(matchRows)->Unit(benchmark::kMicrosecond);

// A whole process, output discarded.
void wholeProcess(benchmark::State& state, const char* executable, std::vector<const char*> argv) {
  runWholeProcess(state, executable, std::move(argv));
}
BENCHMARK_CAPTURE(wholeProcess, exact_1_m4_6_m4_1, POLYVISTA_EXACT_EXECUTABLE,
                  std::vector<const char*>{"polyvista-exact", "1", "-4", "6", "-4", "1"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(wholeProcess, exact_1_m4_6_m4_1_audit, POLYVISTA_EXACT_EXECUTABLE,
                  std::vector<const char*>{"polyvista-exact", "1", "-4", "6", "-4", "1", "--audit"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// Start-up alone: the help text, which loads the same libraries.
BENCHMARK_CAPTURE(wholeProcess, exact_help, POLYVISTA_EXACT_EXECUTABLE,
                  std::vector<const char*>{"polyvista-exact", "/?"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(wholeProcess, polyvista_1_m4_6_m4_1_n, POLYVISTA_EXECUTABLE,
                  std::vector<const char*>{"polyvista", "1", "-4", "6", "-4", "1", "/n"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
