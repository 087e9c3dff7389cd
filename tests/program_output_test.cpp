// Runs the built program and compares the bytes it writes. Every run must
// end with exit code 0 and write nothing to standard error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "platform/test_files.h"

// The Windows build's tests run polyvista.exe through Wine's loader.
#ifndef POLYVISTA_LAUNCHER
#define POLYVISTA_LAUNCHER ""
#endif

namespace {

const std::string LAUNCHER = POLYVISTA_LAUNCHER;

ChildSetup launched() {
  ChildSetup setup;
  setup.launcher = LAUNCHER;
  return setup;
}

// Runs the program with the given argument vector (argv[0] included).
ChildRun runProgram(const std::vector<std::string>& argv) {
  return runChild(POLYVISTA_EXECUTABLE, argv, launched());
}

ChildRun runWith(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "polyvista");
  return runProgram(arguments);
}

void expectClean(const ChildRun& run, const std::string& what) {
  EXPECT_EQ(run.exitCode, 0) << what;
  EXPECT_EQ(run.err, "") << what;
}

const std::string GOLDEN = POLYVISTA_GOLDEN_DIR;

// The name the program calls itself by: a launched program sees its own
// path as argv[0] (a program started by Wine its Windows path, ending in
// "polyvista.exe").
const std::string CALL_NAME = std::filesystem::path(POLYVISTA_EXECUTABLE).filename().string();

// A golden text as the program writes it when called as CALL_NAME: the
// files hold the texts for "polyvista".
std::string goldenText(const std::string& file) {
  const std::string callName = LAUNCHER.empty() ? "polyvista" : CALL_NAME;
  std::string text = readFileBytes(GOLDEN + "/" + file);
  const std::string golden = "polyvista ";
  for (size_t at = text.find(golden); at != std::string::npos;
       at = text.find(golden, at + callName.size() + 1)) {
    text.replace(at, golden.size(), callName + " ");
  }
  return text;
}

TEST(ProgramOutput, Reports) {
  struct Case {
    std::vector<std::string> arguments;
    const char* report;
  };
  const Case cases[] = {
      {{"1", "0", "-4", "/n"},
       "\r\n    Polynom  x^2 +0x -4\r\n\r\n"
       " Nullstelle  -2\r\n"
       "    Minimum  -2.534427549557497e-09 (y =-4)\r\n"
       " Nullstelle   2\r\n"},
      {{"-1", "3", "0", "-3.5", "/n"},
       "\r\n    Polynom  -1x^3 +3x^2 +0x -3.5\r\n\r\n"
       " Nullstelle  -0.9422418509696662\r\n"
       "    Minimum   1.95836789600246e-09 (y =-3.5)\r\n"
       " Wendepunkt   1 (y =-1.5)\r\n"
       " Nullstelle   1.557874698331524\r\n"
       "    Maximum   2.00000000097114 (y = 0.5)\r\n"
       " Nullstelle   2.384367152638141\r\n"},
      {{"1", "-2", "1", "/n"},
       "\r\n    Polynom  x^2 -2x +1\r\n\r\n Nullstelle     Minimum   1.000000000093851\r\n"},
      {{"1", "0", "0", "1", "/n"},
       "\r\n    Polynom  x^3 +0x^2 +0x +1\r\n\r\n Nullstelle  -1\r\n Sattelpunkt   0 (y = 1)\r\n"},
      {{"2", "15", "-19.3088", "/n"},
       "\r\n    Polynom  2x^2 +15x -19.3088\r\n\r\n"
       " Nullstelle  -8.620000000000001\r\n"
       "    Minimum  -3.749999978298266 (y =-47.4338)\r\n"
       " Nullstelle   1.12\r\n"},
      {{"/n", "1", "0", "-90"},
       "\r\n    Polynom  x^2 +0x -90\r\n\r\n"
       " Nullstelle  -9.486832980505138\r\n"
       "    Minimum   9.929879776849102e-09 (y =-90)\r\n"
       " Nullstelle   9.486832980505138\r\n"},
      {{"1", "0", "4", "/n", "/i", "5,-5"}, "\r\n    Polynom  x^2 +0x +4\r\n\r\n"},
      {{"-1", "-1", "/n"}, "\r\n    Polynom  -1x -1\r\n\r\n Nullstelle  -1\r\n"},
      {{"7", "/n"}, "\r\n    Polynom  +7\r\n\r\n"},
  };
  for (const Case& c : cases) {
    ChildRun run = runWith(c.arguments);
    EXPECT_EQ(run.out, c.report) << c.arguments[0] << " " << c.arguments[1];
    expectClean(run, c.arguments[0]);
  }
}

// Without a display the report goes to the console as with /n, followed by
// the note that the window could not be opened; so it does when no window
// can be as tall as the report (printed as it is found) or as /g.
TEST(ProgramOutput, WithoutWindowTheReportGoesToTheConsole) {
  const std::vector<std::vector<std::string>> commandLines = {
      {"1", "0", "-4"},
      {"4.9e-324", ",", "/i", "-0.0001,0.0001"},  // 2000 rows
      {"1", "0", "-4", "/g", "9000"},
  };
  for (const std::vector<std::string>& arguments : commandLines) {
    std::vector<std::string> textArguments = arguments;
    textArguments.push_back("/n");
    ChildRun text = runWith(textArguments);
    ChildRun graphic = runWith(arguments);
    EXPECT_EQ(graphic.out, text.out +
                               "Das Grafikfenster konnte nicht ge\x94"
                               "ffnet werden.\r\n")
        << arguments[0] << " " << arguments[1];
    expectClean(graphic, arguments[0]);
  }
}

TEST(ProgramOutput, UsageText) {
  const std::string usage = goldenText("usage.txt");
  ASSERT_FALSE(usage.empty());
  const std::vector<std::vector<std::string>> usageLines = {
      {},
      {""},
      {"", "1"},
      {"1", "/x", "/?"},
      {"1", "/s0.001"},
      {"1", "0", "-1", "/s"},
      {"1", "/s", "", "/n"},
      {"/n"},
      {"0", "0", "/n"},
      {"1", "/s", "0", "/n"},
      {"1", "/f", "-1", "/n"},
      {"1", "/i", "0,1e300", "/n"},
      {"1", "/g", "0", "/n"},
      {"1", "inf", "/n"},
  };
  for (const std::vector<std::string>& arguments : usageLines) {
    ChildRun run = runWith(arguments);
    std::string line;
    for (const std::string& a : arguments)
      line += "[" + a + "]";
    EXPECT_EQ(run.out, usage) << line;
    expectClean(run, line);
  }
}

// The golden reports that the package and browser tests compare with; the
// derivative switches change only the graph.
TEST(ProgramOutput, GoldenReports) {
  struct Case {
    std::vector<std::string> arguments;
    const char* file;
  };
  const Case cases[] = {
      {{"1", "0", "-4", "/n"}, "report_1_0_-4.txt"},
      {{"-1", "3", "0", "-3.5", "/1", "/2", "/3", "/n"}, "report_-1_3_0_-3.5.txt"},
  };
  for (const Case& c : cases) {
    const std::string report = goldenText(c.file);
    ASSERT_FALSE(report.empty()) << c.file;
    ChildRun run = runWith(c.arguments);
    EXPECT_EQ(run.out, report) << c.file;
    expectClean(run, c.file);
  }
}

TEST(ProgramOutput, HelpText) {
  const std::string help = goldenText("help.txt");
  ASSERT_FALSE(help.empty());
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"/?"}, {"1", "2", "/?"}, {"/n", "/?", "/x"}}) {
    ChildRun run = runWith(arguments);
    EXPECT_EQ(run.out, help) << arguments[0];
    expectClean(run, arguments[0]);
  }
}

TEST(ProgramOutput, CallNameIsTheLastPathComponent) {
  if (!LAUNCHER.empty() || *crossBuildEmulator() != '\0')
    GTEST_SKIP() << "the launcher chooses argv[0]";
  struct Case {
    const char* argument0;
    const char* line;
  };
  const Case cases[] = {
      {"/usr/local/bin/polyvista", "Anwendung: polyvista <Koeffizientenliste> [optionen]\r\n"},
      {"C:\\Tools\\PV.EXE", "Anwendung: PV.EXE <Koeffizientenliste> [optionen]\r\n"},
      {"a\\b/c", "Anwendung: c <Koeffizientenliste> [optionen]\r\n"},
      {"pv", "Anwendung: pv <Koeffizientenliste> [optionen]\r\n"},
  };
  for (const Case& c : cases) {
    ChildRun run = runProgram({c.argument0});
    EXPECT_NE(run.out.find(c.line), std::string::npos) << c.argument0;
  }
  ChildRun hint = runProgram({"C:\\x\\pv.exe"});
  EXPECT_NE(hint.out.find("           mehr Information mit pv.exe /?\r\n\r\n"), std::string::npos);
}

// Under Wine, argv[0] is the program's Windows path, so a copy of the
// program under another name shows that name behind the last backslash.
TEST(ProgramOutput, CallNameOfAProgramStartedFromAWindowsPath) {
  if (CALL_NAME != "polyvista.exe") GTEST_SKIP() << "only a Windows program has a Windows path";
  namespace fs = std::filesystem;
  const fs::path folder =
      fs::temp_directory_path() / ("polyvista-name-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path copy = folder / "PV.EXE";
  fs::copy_file(POLYVISTA_EXECUTABLE, copy, fs::copy_options::overwrite_existing);
  ChildRun run = runChild(copy.string(), {"", "/x"}, launched());
  fs::remove_all(folder);
  EXPECT_NE(run.out.find("Anwendung: PV.EXE <Koeffizientenliste> [optionen]\r\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("           mehr Information mit PV.EXE /?\r\n\r\n"), std::string::npos);
  expectClean(run, "PV.EXE /x");
}

}  // namespace
