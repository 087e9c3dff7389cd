// Command line diagnosis: says in words why a command line is refused and
// where the program reads it differently from what a user most likely
// meant. It reads the command line with parseCommandLine and judges it with
// findRunProblems, so that it refuses exactly what polyvista refuses.
// The messages are German, like every other text of the program, and are
// code page 850 bytes.
#pragma once

#include <string>
#include <vector>

#include "analysis/options.h"
#include "analysis/polynomial.h"
#include "app/command_line.h"

// A number that polyvista-exact reads exactly: its text and its name in
// messages.
struct NumberArgument {
  std::string name;
  std::string text;
};

struct CommandLineDiagnosis {
  CommandLineStatus status = CMDLINE_USAGE;
  // True exactly when polyvista ends with its usage text: status
  // CMDLINE_USAGE, or CMDLINE_RUN with a run that isUsableRun refuses.
  bool refused = true;
  Options options;
  bool intervalGiven = false;  // /i stands on the command line
  Polynomial polynomial;
  std::vector<NumberArgument> coefficients;  // one per coefficient, in order
  // The ends of the /i value when intervalGiven; a value without a comma
  // has the lower end "0".
  NumberArgument lower, upper;
  std::vector<std::string> reasons;   // one line per reason; non-empty iff refused
  std::vector<std::string> warnings;  // one line per warning
};

// How a caller that is not polyvista reads the command line.
struct DiagnosisSettings {
  // The number that a message gives argument n of argv; empty: n itself.
  // For a caller that took arguments of its own out of the command line.
  std::vector<int> argumentNumbers;
  // False when the scan does not run: a step or continuation distance that
  // would keep it from ending refuses nothing, and /s and /f get a warning
  // that they have no effect. True: a fraction gets a warning that the scan
  // reads its numerator alone.
  bool scanRuns = true;
};

// Reads argv (argv[0] is the program name) as parseCommandLine does and
// names, for a refused command line, each argument at fault with its reason;
// warns about numbers read only in part (naming the part that is ignored:
// a decimal comma, a second point, "_", letters), an /i value without a
// comma or ending in one, and values that are no number. Coefficients and
// interval ends are read as polyvista-exact reads them (readTypedNumber),
// the values of /s, /f, /g and /w as polyvista does. Never fails.
CommandLineDiagnosis diagnoseCommandLine(int argc, const char* const* argv,
                                         const DiagnosisSettings& settings = {});
