// libFuzzer target over whole command lines of the text-mode program. The
// input is cut at NUL bytes into arguments (the one byte no argument can
// hold) and goes the program's way in-process: parse, refusal rules, point
// search, report. Beyond the sanitizers' own checks it aborts when
// - the fast search and the plain scan find different points, on intervals
//   small enough for the plain scan to finish within milliseconds;
// - the report breaks the output rules: every line ends with CR LF, and the
//   report holds only the labels' letters and the characters of numbers.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/options.h"
#include "analysis/point_search.h"
#include "analysis/polynomial.h"
#include "analysis/report.h"
#include "app/command_line.h"
#include "app/usage_text.h"
#include "eval/variables.h"
#include "platform/text_output.h"

namespace {

// Up to this many scan positions the plain scan runs beside the fast one.
constexpr long double MAX_COMPARED_POSITIONS = 200000.0L;
// One input must take well under a second. The program accepts up to 2^32
// positions, and where values overflow or underflow every position is
// evaluated, at a cost that grows with the number of coefficients; beyond
// this many positions times coefficients the search is left out (parsing
// and refusal still run). The default interval (2 000 001 positions) is
// searched up to degree 4.
constexpr long double MAX_SEARCH_WORK = 1.00001e7L;
// Each point restarts the search, and a coefficient that makes f underflow
// to 0 turns every position into a zero; after this many points both
// searches stop alike.
constexpr int MAX_POINTS = 200;

// Standard output goes to an in-memory file so the written bytes can be
// checked; the text output itself stays as the program has it.
int captureFd = -1;

void captureStandardOutput() {
  captureFd = memfd_create("command_line_fuzz_output", 0);
  if (captureFd < 0 || dup2(captureFd, STDOUT_FILENO) < 0) std::abort();
  // Appending writes land at the end however often the file is emptied.
  if (fcntl(STDOUT_FILENO, F_SETFL, O_APPEND) < 0) std::abort();
}

void clearCapturedOutput() {
  std::fflush(stdout);
  if (ftruncate(captureFd, 0) != 0) std::abort();
}

std::string capturedOutput() {
  flushTextOutput();
  off_t size = lseek(captureFd, 0, SEEK_END);
  std::string bytes(static_cast<size_t>(size), '\0');
  if (size > 0 && pread(captureFd, bytes.data(), bytes.size(), 0) != size) std::abort();
  return bytes;
}

std::vector<std::string> splitArguments(const uint8_t* data, size_t size) {
  std::vector<std::string> arguments{"polyvista"};
  std::string current;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      arguments.push_back(current);
      current.clear();
    } else {
      current += static_cast<char>(data[i]);
    }
  }
  arguments.push_back(current);
  return arguments;
}

long double scanPositions(const Options& options) {
  if (!(options.upper >= options.lower)) return 0.0L;
  return (static_cast<long double>(options.upper) - options.lower) / options.step;
}

bool sameRows(const std::vector<ReportRow>& a, const std::vector<ReportRow>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].label != b[i].label) return false;
    if (std::memcmp(&a[i].x, &b[i].x, sizeof(double)) != 0) return false;
    if (std::memcmp(&a[i].y, &b[i].y, sizeof(double)) != 0) return false;
  }
  return true;
}

// Every line, the last one included, ends with CR LF, and no CR or LF
// stands anywhere else. Returns the number of lines.
size_t countCrLfLines(const std::string& text) {
  size_t lines = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      if (i + 1 >= text.size() || text[i + 1] != '\n') std::abort();
      ++lines;
      ++i;
    } else if (text[i] == '\n') {
      std::abort();
    }
  }
  if (!text.empty() && text.back() != '\n') std::abort();
  return lines;
}

// The labels, "Polynom", "(y =" and ")", and what numbers and the
// polynomial's terms are written with ("inf", "nan", exponents, "x^").
bool isReportByte(char c) {
  static const std::string allowed =
      " NullstelMaximuWndepkSatPoy(=)"
      "0123456789.-+e^xinfa\r\n";
  return allowed.find(c) != std::string::npos;
}

void checkReport(const std::string& report, size_t rows) {
  if (countCrLfLines(report) != rows + 3) std::abort();
  for (char c : report) {
    if (!isReportByte(c)) std::abort();
  }
  if (report.compare(0, 14, "\r\n    Polynom ") != 0) std::abort();
}

int searchCalls = 0;

SearchHit beyondEveryInterval() {
  SearchHit end;
  end.x = HUGE_VAL;
  return end;
}

// The two searches, each ending the point list after MAX_POINTS points.
SearchHit boundedFastSearch(double start, double upper, double step, const Polynomial& p) {
  if (++searchCalls > MAX_POINTS) return beyondEveryInterval();
  return findNextPoint(start, upper, step, p);
}

SearchHit boundedPlainSearch(double start, double upper, double step, const Polynomial& p) {
  if (++searchCalls > MAX_POINTS) return beyondEveryInterval();
  return findNextPointReference(start, upper, step, p);
}

void runTextMode(int argc, const char* const* argv) {
  Options options;
  Polynomial polynomial;
  CommandLineStatus status = parseCommandLine(argc, argv, options, polynomial);
  if (status == CMDLINE_HELP) {
    printHelp("polyvista");
    countCrLfLines(capturedOutput());
    return;
  }
  if (status == CMDLINE_USAGE || !isUsableRun(options, polynomial)) {
    // The program ends here with the usage text.
    printBanner("polyvista");
    printUsageHint("polyvista");
    countCrLfLines(capturedOutput());
    return;
  }
  const long double positions = scanPositions(options);
  if (positions * polynomial.coefficients.size() > MAX_SEARCH_WORK) return;

  searchCalls = 0;
  std::vector<ReportRow> rows = runPointSearchWith(options, polynomial, boundedFastSearch);
  if (positions <= MAX_COMPARED_POSITIONS) {
    searchCalls = 0;
    std::vector<ReportRow> plain = runPointSearchWith(options, polynomial, boundedPlainSearch);
    if (!sameRows(rows, plain)) std::abort();
  }
  printReport(polynomial, rows);
  double range = autoPlotRange(rows, options.valueRange);
  if (!(range > 0.0) && options.valueRange == 0.0) std::abort();
  checkReport(capturedOutput(), rows.size());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::fesetround(FE_TONEAREST);
  defineConstants();
  captureStandardOutput();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> arguments = splitArguments(data, size);
  std::vector<const char*> argv;
  for (const std::string& a : arguments)
    argv.push_back(a.c_str());
  argv.push_back(nullptr);
  clearCapturedOutput();
  runTextMode(static_cast<int>(arguments.size()), argv.data());
  return 0;
}
