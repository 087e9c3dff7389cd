// evalexpr: evaluates each line of standard input with the program's
// expression evaluator and writes "value<TAB>code" for it.
#include <cstdio>
#include <iostream>
#include <string_view>

#include "eval/evalexpr.h"
#include "eval/variables.h"
#include "platform/text_output.h"

namespace {

// Printed to standard output for -h or --help, and to standard error for any other arguments.
constexpr std::string_view USAGE =
    "usage: evalexpr < FILE\n"
    "Evaluates each line of standard input with polyvista's expression evaluator\n"
    "and writes one line \"value<TAB>code\" for it (code 0: no error).\n"
    "Takes no arguments; -h or --help shows this text.\n"
    "Exit codes: 0 done, 1 the output could not be written, 2 wrong arguments.\n";

// Reports whether all output so far has succeeded, which lets runEvalexpr stop reading once it has
// not.
bool writeResult(std::string_view line) {
  writeStandardOutput(line);
  return !textOutputFailed();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    const std::string_view first = argv[1];
    // Only a lone -h or --help is accepted. Any other argument, or more than one, prints the usage
    // to standard error and exits with 2.
    if (argc == 2 && (first == "-h" || first == "--help")) {
      writeStandardOutput(USAGE);
      return finishTextOutput();
    }
    std::fwrite(USAGE.data(), 1, USAGE.size(), stderr);
    return 2;
  }
  std::ios::sync_with_stdio(false);
  // Must run before runEvalexpr, which needs the global variables defined.
  defineConstants();
  runEvalexpr(std::cin, writeResult);
  return finishTextOutput();
}
