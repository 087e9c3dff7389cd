// Test helper: runs a built program as a child process with standard output
// sent where a test needs it (captured, /dev/full, closed, a pipe without a
// reader) and reports what it wrote and how it ended.
#pragma once

#include <string>
#include <utility>
#include <vector>

enum class StandardOutput {
  CAPTURED,     // a file, read back into ChildRun::out
  DEV_FULL,     // every write fails with ENOSPC
  CLOSED,       // descriptor 1 not open
  CLOSED_PIPE,  // a pipe whose reader has already gone
};

struct ChildSetup {
  StandardOutput output = StandardOutput::CAPTURED;
  std::string input;           // standard input's bytes
  bool ignoreSigpipe = false;  // start with SIGPIPE ignored, as some parents do
  long fileSizeLimit = -1;     // RLIMIT_FSIZE in bytes (SIGXFSZ ignored), -1: none
  // Runs the executable when it is built for another system (Wine's loader
  // for a Windows program); "" for none, or in a cross build its emulator.
  // argv[0] is then the launcher's choice.
  std::string launcher;
};

// The emulator that runs every child of a cross build (qemu-aarch64 for
// ARM64), "" in a native build.
const char* crossBuildEmulator();

inline ChildSetup withInput(std::string input) {
  ChildSetup setup;
  setup.input = std::move(input);
  return setup;
}

inline ChildSetup withOutput(StandardOutput output, bool ignoreSigpipe = false) {
  ChildSetup setup;
  setup.output = output;
  setup.ignoreSigpipe = ignoreSigpipe;
  return setup;
}

struct ChildRun {
  std::string out;    // standard output, when captured
  std::string err;    // standard error
  int exitCode = -1;  // -1 when the child ended by a signal
  int signal = 0;     // the signal that ended it, or 0
};

// Runs executable with argv (argv[0] included). No display is set, so no
// window can open and no run waits for a key.
ChildRun runChild(const std::string& executable, const std::vector<std::string>& argv,
                  const ChildSetup& setup = {});

// The same in two halves, so that several children can run at once:
// startChild returns at once, finishChild waits for the child's end.
struct StartedChild {
  int pid = -1;
  std::string inPath;
  std::string outPath;
  std::string errPath;
};
StartedChild startChild(const std::string& executable, const std::vector<std::string>& argv,
                        const ChildSetup& setup = {});
ChildRun finishChild(const StartedChild& started);
