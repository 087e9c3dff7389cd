// Runs a built program as a separate process and collects what it writes,
// for the whole-program tests. A program built for another system runs
// through a launcher (Wine's loader for the Windows programs).
#pragma once

#include <string>
#include <vector>

struct ProgramRun {
  std::string out;
  std::string err;
  int exitCode = -1;
};

std::string readFile(const std::string& path);

// Runs executable with the argument vector argv (argv[0] included), with
// standard output and error captured and no display server, so that no
// window can open. With a launcher ("" for none) the command is launcher,
// executable, argv[1]...; argv[0] is then the launcher's choice. exitCode
// is -1 when the program did not end normally.
ProgramRun runProgram(const std::string& launcher, const std::string& executable,
                      const std::vector<std::string>& argv);

// The same in two halves, so that several programs can run at once: start
// returns at once, finish waits for the program's end.
struct StartedProgram {
  int pid = -1;
  std::string outPath;
  std::string errPath;
};
StartedProgram startProgram(const std::string& launcher, const std::string& executable,
                            const std::vector<std::string>& argv);
ProgramRun finishProgram(const StartedProgram& started);
