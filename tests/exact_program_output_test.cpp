// Runs the built polyvista-exact and compares the bytes it writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_run.h"

namespace {

ProgramRun runExact(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "polyvista-exact");
  return runProgram(POLYVISTA_EXACT_EXECUTABLE, arguments);
}

}  // namespace
