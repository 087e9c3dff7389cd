// polyvista.exe under Wine against the Linux polyvista on random command
// lines: the bytes written, the exit code and the empty error stream must be
// identical. The lines mix every number form the program reads, switches in
// both cases, values that end the run with the usage text, and arguments
// holding blanks, tabs and double quotes, which must reach the Windows
// program as the same argument vector after the C run time has split its
// command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "child_process.h"

// The name the ported program calls itself in its usage and help texts.
#ifndef POLYVISTA_CALL_NAME
#define POLYVISTA_CALL_NAME "polyvista.exe"
#endif

namespace {

constexpr int COMMAND_LINES = 240;
constexpr size_t PROGRAMS_AT_ONCE = 4;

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

std::vector<std::string> randomCommandLine(Random& random) {
  std::vector<std::string> line{POLYVISTA_CALL_NAME};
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

TEST(WindowsProgram, WritesTheSameBytesAsTheLinuxProgram) {
  Random random(20150501);
  std::vector<std::vector<std::string>> lines;
  for (int i = 0; i < COMMAND_LINES; ++i)
    lines.push_back(randomCommandLine(random));
  ChildSetup underWine;
  underWine.launcher = POLYVISTA_LAUNCHER;
  // A few Windows programs at a time: most of a run is Wine starting it.
  for (size_t first = 0; first < lines.size(); first += PROGRAMS_AT_ONCE) {
    const size_t end = std::min(lines.size(), first + PROGRAMS_AT_ONCE);
    std::vector<StartedChild> started;
    for (size_t i = first; i < end; ++i)
      started.push_back(startChild(POLYVISTA_EXECUTABLE, lines[i], underWine));
    for (size_t i = first; i < end; ++i) {
      const std::vector<std::string>& line = lines[i];
      const ChildRun onWindows = finishChild(started[i - first]);
      // The Linux program is called by the ported program's own name: Wine
      // gives the Windows one a path that ends in polyvista.exe, node's
      // polyvista.js calls itself polyvista.
      const ChildRun onLinux = runChild(POLYVISTA_LINUX_EXECUTABLE, line);
      EXPECT_EQ(onWindows.out, onLinux.out) << shown(line);
      EXPECT_EQ(onWindows.exitCode, 0) << shown(line);
      EXPECT_EQ(onWindows.err, "") << shown(line);
      EXPECT_EQ(onLinux.exitCode, 0) << shown(line);
    }
  }
}

}  // namespace
