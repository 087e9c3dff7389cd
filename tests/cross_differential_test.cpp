// A cross-built polyvista under its launcher (polyvista.exe under Wine, the
// ARM64 program under qemu-aarch64) against this build's polyvista on random
// command lines: the bytes written, the exit code and the empty error stream
// must be identical. The lines mix every number form the program reads,
// switches in both cases, values that end the run with the usage text, and
// arguments holding blanks, tabs and double quotes, which must reach a
// Windows program as the same argument vector after the C run time has split
// its command line.
//
// Built with POLYVISTA_EXECUTABLE (the cross-built program), POLYVISTA_LAUNCHER
// and POLYVISTA_REFERENCE_EXECUTABLE (this build's program); optionally
// POLYVISTA_COMMAND_LINES, the number of lines (default 240). With
// POLYVISTA_MULTIPLE_ZEROS every other line analyses a polynomial with
// multiple zeros, where the report depends on every rounding: for a build
// whose extended arithmetic is not the x87 unit's (ARM64).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "child_process.h"

namespace {

#ifndef POLYVISTA_COMMAND_LINES
#define POLYVISTA_COMMAND_LINES 240
#endif
constexpr int COMMAND_LINES = POLYVISTA_COMMAND_LINES;
constexpr size_t PROGRAMS_AT_ONCE = 4;
#ifdef POLYVISTA_MULTIPLE_ZEROS
constexpr bool MULTIPLE_ZEROS = true;
#else
constexpr bool MULTIPLE_ZEROS = false;
#endif

using Random = std::mt19937_64;

int uniformInt(Random& random, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random);
}

double uniform(Random& random, double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(random);
}

std::string pick(Random& random, const std::vector<std::string>& choices) {
  return choices[static_cast<size_t>(uniformInt(random, 0, static_cast<int>(choices.size()) - 1))];
}

std::string printed(const char* format, double v) {
  char text[64];
  std::snprintf(text, sizeof text, format, v);
  return text;
}

// A coefficient in one of the forms a user may type.
std::string randomNumber(Random& random) {
  switch (uniformInt(random, 0, 9)) {
    case 0:
    case 1:
      return std::to_string(uniformInt(random, -20, 20));
    case 2:
      return printed("%.3f", uniform(random, -10.0, 10.0));
    case 3:  // all digits of a double, which strtod must round exactly
      return printed("%.25g", uniform(random, -5.0, 5.0));
    case 4:
      return printed("%.3e", uniform(random, -1e3, 1e3));
    case 5:  // exponent letter d
      return std::to_string(uniformInt(random, 1, 99)) + "d-" +
             std::to_string(uniformInt(random, 0, 2));
    case 6:
      return pick(random, {"&H1F", "&h-1", "&O17", "&B101", "&HFFFFFFFFFFFFFFFF", "&B"});
    case 7:  // text behind a number, a comma, a sign
      return pick(random, {"3,5", "+2", ".5", "-.25", "1e5x", "-0", "x", "1e-320", "0x1p3"});
    case 8:  // blanks and quotes inside one argument
      return pick(random, {"1 2", " 7", "2\t3", "4\"", "\"5\"", "1\\\"2", "a b\\"});
    default:
      return printed("%.17g", uniform(random, -3.0, 3.0));
  }
}

std::string randomSwitchLetter(Random& random, char letter) {
  return std::string("/") +
         (uniformInt(random, 0, 3) == 0 ? static_cast<char>(letter - 32) : letter);
}

// argv[0] of every line: the cross-built program's own name, which its
// launcher hands it with the path (polyvista.exe under Wine).
std::string callName() {
  return std::filesystem::path(POLYVISTA_EXECUTABLE).filename().string();
}

// The product of two to six factors (x - r), most roots repeated, with
// the interval around its zeros: /n, the coefficients, /i and the interval.
std::vector<std::string> multipleZeroArguments(Random& random) {
  const std::vector<double> roots = {-2.0, -1.0, -0.5, -0.3, 0.0, 0.5, 1.0, 1.1, 1.5, 2.0, 3.0};
  std::vector<double> coefficients{1.0};  // the highest power first
  double root = 0.0;
  double lowest = 3.0;
  double highest = -2.0;
  const int factors = uniformInt(random, 2, 6);
  for (int i = 0; i < factors; ++i) {
    if (i == 0 || uniformInt(random, 0, 2) == 0)
      root = roots[static_cast<size_t>(uniformInt(random, 0, static_cast<int>(roots.size()) - 1))];
    lowest = std::min(lowest, root);
    highest = std::max(highest, root);
    coefficients.push_back(0.0);
    for (size_t k = coefficients.size() - 1; k > 0; --k)
      coefficients[k] -= root * coefficients[k - 1];
  }
  std::vector<std::string> arguments{"/n"};
  for (double c : coefficients)
    arguments.push_back(printed("%.17g", c));
  arguments.push_back("/i");
  arguments.push_back(printed("%.4g", lowest - uniform(random, 0.1, 1.0)) + "," +
                      printed("%.4g", highest + uniform(random, 0.1, 1.0)));
  return arguments;
}

std::vector<std::string> randomCommandLine(Random& random) {
  std::vector<std::string> line{callName()};
  if (MULTIPLE_ZEROS && uniformInt(random, 0, 1) == 0) {
    for (const std::string& argument : multipleZeroArguments(random))
      line.push_back(argument);
    return line;
  }
  const int coefficients = uniformInt(random, 1, 7);
  for (int i = 0; i < coefficients; ++i)
    line.push_back(randomNumber(random));
  if (uniformInt(random, 0, 2) == 0) {
    line.push_back(randomSwitchLetter(random, 'i'));
    const double lower = uniform(random, -12.0, 2.0);
    line.push_back(printed("%.4g", lower) + "," +
                   printed("%.4g", lower + uniform(random, 0.5, 14.0)));
  }
  if (uniformInt(random, 0, 2) == 0) {
    line.push_back(randomSwitchLetter(random, 's'));
    line.push_back(pick(random, {"0.001", "0.0001", "1e-5", "0.00002", "0.5", "0", "-1"}));
  }
  if (uniformInt(random, 0, 4) == 0) {
    line.push_back(randomSwitchLetter(random, 'f'));
    line.push_back(pick(random, {"0.001", "1e-9", "0.1"}));
  }
  if (uniformInt(random, 0, 4) == 0) {
    line.push_back(randomSwitchLetter(random, 'w'));
    line.push_back(pick(random, {"3", "0", "/n", "12.5"}));
  }
  for (const char* flag : {"/1", "/2", "/3"}) {
    if (uniformInt(random, 0, 3) == 0) line.push_back(flag);
  }
  // Most runs print the report; a few end otherwise.
  switch (uniformInt(random, 0, 19)) {
    case 0:
      line.push_back("/?");
      break;
    case 1:
      line.push_back("/x");
      break;
    case 2:
      line.push_back("/s");  // value missing
      break;
    case 3:
      line.insert(line.begin() + 1 + uniformInt(random, 0, 1), "");  // the loop stops here
      line.push_back("/n");
      break;
    case 4:  // no /n: there is no display, so the report stands on the console
      break;
    default:
      line.insert(line.begin() + uniformInt(random, 1, static_cast<int>(line.size())),
                  randomSwitchLetter(random, 'n'));
      break;
  }
  return line;
}

std::string shown(const std::vector<std::string>& line) {
  std::string text;
  for (size_t i = 1; i < line.size(); ++i)
    text += "[" + line[i] + "]";
  return text;
}

// Wine on a loaded machine now and then fails to start a program: the
// launcher ends with exit code 1 before the program has written a byte.
// Every line here makes the program write something, so such a run is
// started once more; a fault of the program itself shows again.
ChildRun rerunIfNotStarted(ChildRun run, const std::vector<std::string>& line,
                           const ChildSetup& launched) {
  if (run.exitCode != 1 || !run.out.empty() || !run.err.empty()) return run;
  std::printf("the launcher wrote nothing and ended with 1; started again: %s\n",
              shown(line).c_str());
  return runChild(POLYVISTA_EXECUTABLE, line, launched);
}

TEST(CrossBuiltProgram, WritesTheSameBytesAsThisBuild) {
  Random random(20150501);
  std::vector<std::vector<std::string>> lines;
  for (int i = 0; i < COMMAND_LINES; ++i)
    lines.push_back(randomCommandLine(random));
  ChildSetup launched;
  launched.launcher = POLYVISTA_LAUNCHER;
  // A few cross-built programs at a time: most of a run is the launcher
  // starting it.
  for (size_t first = 0; first < lines.size(); first += PROGRAMS_AT_ONCE) {
    const size_t end = std::min(lines.size(), first + PROGRAMS_AT_ONCE);
    std::vector<StartedChild> started;
    for (size_t i = first; i < end; ++i)
      started.push_back(startChild(POLYVISTA_EXECUTABLE, lines[i], launched));
    for (size_t i = first; i < end; ++i) {
      const std::vector<std::string>& line = lines[i];
      const ChildRun crossBuilt =
          rerunIfNotStarted(finishChild(started[i - first]), line, launched);
      // This build's program is called by the cross-built one's name.
      const ChildRun reference = runChild(POLYVISTA_REFERENCE_EXECUTABLE, line);
      EXPECT_EQ(crossBuilt.out, reference.out) << shown(line);
      EXPECT_EQ(crossBuilt.exitCode, 0) << shown(line);
      EXPECT_EQ(crossBuilt.err, "") << shown(line);
      EXPECT_EQ(reference.exitCode, 0) << shown(line);
    }
  }
}

}  // namespace
