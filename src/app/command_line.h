// Command line: coefficients and switches into Options and a Polynomial.
#pragma once

#include <string_view>
#include <vector>

#include "analysis/options.h"
#include "analysis/polynomial.h"

enum CommandLineStatus {
  CMDLINE_RUN = 0,    // Options and Polynomial are ready
  CMDLINE_USAGE = 1,  // unusable command line: the usage text ends the run
  CMDLINE_HELP = 2,   // "/?": the help ends the run
};

// Where each setting came from: argument indices into argv, 0 for a
// setting that kept its default. Filled by parseCommandLine for callers that
// explain a command line rather than run it.
struct ArgumentTrace {
  int endArgument = 0;                    // the argument that ended the reading with usage or help
  bool valueMissing = false;              // endArgument is a value switch without its value
  int intervalArgument = 0;               // the value of the last /i
  int stepArgument = 0;                   // the value of the last /s
  int continuationArgument = 0;           // the value of the last /f
  int graphSizeArgument = 0;              // the value of the last /g
  int valueRangeArgument = 0;             // the value of the last /w
  std::vector<int> coefficientArguments;  // one per coefficient, in order
};

// argv[0] is the program name. Arguments are read up to the first empty one;
// the first argument that ends the run decides the status, and nothing behind
// it is read. Numbers are never rejected: text without one reads as 0.
// trace, when given, records where each setting came from.
CommandLineStatus parseCommandLine(int argc, const char* const* argv, Options& options,
                                   Polynomial& polynomial, ArgumentTrace* trace = nullptr);

// Why a run cannot be done; coefficient is the 0-based index of the
// coefficient at fault for RUN_COEFFICIENT_NOT_FINITE.
enum RunProblemKind {
  RUN_ZERO_POLYNOMIAL,
  RUN_COEFFICIENT_NOT_FINITE,
  RUN_INTERVAL_NOT_FINITE,
  RUN_VALUE_RANGE_NOT_FINITE,
  RUN_GRAPH_SIZE_OUT_OF_RANGE,
  RUN_STEP_TOO_SMALL,
  RUN_CONTINUATION_TOO_SMALL,
  RUN_TOO_MANY_POSITIONS,
};
struct RunProblem {
  RunProblemKind kind;
  int coefficient = -1;
};

// Every reason why the search would never end or the run cannot be shown:
// the zero polynomial, non-finite numbers, a step or continuation distance
// that does not move every position of the interval, a step that gives the
// interval more than MAX_SCAN_POSITIONS positions, a graph size below 1. The
// step tests are made only on a finite interval. Empty for a usable run.
std::vector<RunProblem> findRunProblems(const Options& options, const Polynomial& polynomial);

// True when findRunProblems finds nothing.
bool isUsableRun(const Options& options, const Polynomial& polynomial);
