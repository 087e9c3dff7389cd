// Failed writes of the text output, for every program: a full disk or a
// closed standard output ends with exit code 1 and one German line on
// standard error; a reader that closed the pipe ends the program quietly.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "child_process.h"

namespace {

struct Call {
  const char* executable;
  std::vector<std::string> argv;
  std::string input;
};

// Each program on a path that writes to standard output.
const std::vector<Call>& callsThatWrite() {
  static const std::vector<Call> calls = {
      {POLYVISTA_EXECUTABLE, {"polyvista", "1", "0", "-4", "/n"}, ""},
      {POLYVISTA_EXECUTABLE, {"polyvista", "1", "0", "-4"}, ""},  // window cannot open
      {POLYVISTA_EXECUTABLE, {"polyvista"}, ""},                  // usage
      {POLYVISTA_EXECUTABLE, {"polyvista", "/?"}, ""},            // help
      {EVALEXPR_EXECUTABLE, {"evalexpr"}, "1+1\n2*3\n"},
      {EVALEXPR_EXECUTABLE, {"evalexpr", "--help"}, ""},
      {SNAPSHOT_EXECUTABLE, {"polyvista-snapshot", "--help"}, ""},
      {POLYVISTA_EXACT_EXECUTABLE, {"polyvista-exact", "/?"}, ""},
      {POLYVISTA_EXACT_EXECUTABLE, {"polyvista-exact", "1", "-4", "6", "-4", "1"}, ""},
      {POLYVISTA_EXACT_EXECUTABLE, {"polyvista-exact", "--json", "1", "0", "-4"}, ""},
  };
  return calls;
}

std::string describe(const Call& call) {
  std::string text;
  for (const std::string& a : call.argv)
    text += "[" + a + "]";
  return text;
}

ChildRun runCall(const Call& call, ChildSetup setup) {
  setup.input = call.input;
  return runChild(call.executable, call.argv, setup);
}

// A full disk and a closed standard output: exit code 1 and one line that
// names the cause.
TEST(OutputFailure, FailedWriteEndsWithExitCode1AndOneLine) {
  struct Case {
    StandardOutput output;
    const char* message;
  };
  const Case cases[] = {
      {StandardOutput::DEV_FULL, "Fehler beim Schreiben der Ausgabe: No space left on device\r\n"},
      {StandardOutput::CLOSED, "Fehler beim Schreiben der Ausgabe: Bad file descriptor\r\n"},
  };
  for (const Case& c : cases) {
    for (const Call& call : callsThatWrite()) {
      ChildRun run = runCall(call, withOutput(c.output));
      EXPECT_EQ(run.exitCode, 1) << describe(call) << " " << c.message;
      EXPECT_EQ(run.err, c.message) << describe(call);
    }
  }
}

// As with other Unix tools, SIGPIPE ends the program at the failing write;
// where the parent ignores SIGPIPE the program still ends quietly, with
// exit code 1 as the output is incomplete.
TEST(OutputFailure, ClosedPipeEndsQuietly) {
  for (const Call& call : callsThatWrite()) {
    ChildRun bySignal = runCall(call, withOutput(StandardOutput::CLOSED_PIPE));
    EXPECT_EQ(bySignal.signal, SIGPIPE) << describe(call);
    EXPECT_EQ(bySignal.err, "") << describe(call);

    ChildRun ignored = runCall(call, withOutput(StandardOutput::CLOSED_PIPE, true));
    EXPECT_EQ(ignored.exitCode, 1) << describe(call);
    EXPECT_EQ(ignored.err, "") << describe(call);
  }
}

TEST(OutputFailure, EveryOtherEndHasExitCode0AndNoMessage) {
  for (const Call& call : callsThatWrite()) {
    ChildRun run = runCall(call, {});
    EXPECT_EQ(run.exitCode, 0) << describe(call);
    EXPECT_EQ(run.err, "") << describe(call);
    EXPECT_FALSE(run.out.empty()) << describe(call);
  }
}

}  // namespace
