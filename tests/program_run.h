// Runs a built program with its standard output and standard error
// captured, for the whole-program tests.
#pragma once

#include <string>
#include <vector>

struct ProgramRun {
  std::string out;
  std::string err;
  int exitCode = -1;
};

// The bytes of a file; empty when it cannot be read.
std::string readFile(const std::string& path);

// Runs the executable with the given argument vector (argv[0] included),
// without a display, and waits for it.
ProgramRun runProgram(const char* executable, const std::vector<std::string>& argv);
