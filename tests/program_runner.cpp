// Whole-program runs through fork and exec, output captured in files.
#include "program_runner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

// An ifstream that failed to open yields no characters, so an unreadable file gives an empty
// string.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

StartedProgram startProgram(const std::string& launcher, const std::string& executable,
                            const std::vector<std::string>& argv) {
  // mkstemp fills in the XXXXXX in place, so these arrays end up holding the real names that the
  // returned paths carry.
  char outPath[] = "/tmp/polyvista-out-XXXXXX";
  char errPath[] = "/tmp/polyvista-err-XXXXXX";
  int outFd = mkstemp(outPath);
  int errFd = mkstemp(errPath);
  // Everything the child needs is made before fork: it only redirects and
  // calls exec.
  std::vector<char*> args;
  if (!launcher.empty()) {
    args.push_back(const_cast<char*>(launcher.c_str()));
    args.push_back(const_cast<char*>(executable.c_str()));
  }
  // With a launcher, argv[0] is dropped and replaced by the executable, so the command becomes
  // launcher, executable, argv[1]...
  for (size_t i = launcher.empty() ? 0 : 1; i < argv.size(); ++i)
    args.push_back(const_cast<char*>(argv[i].c_str()));
  args.push_back(nullptr);
  const char* program = launcher.empty() ? executable.c_str() : launcher.c_str();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(outFd, STDOUT_FILENO);
    dup2(errFd, STDERR_FILENO);
    // Without a display server the window cannot open, so no run waits for
    // a key.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    execv(program, args.data());
    // Reached only when execv fails; _exit gives 127 without running the parent's exit handlers in
    // the child.
    _exit(127);
  }
  // The parent closes its copies of the descriptors; the child keeps writing through its own.
  close(outFd);
  close(errFd);
  return {static_cast<int>(pid), outPath, errPath};
}

ProgramRun finishProgram(const StartedProgram& started) {
  ProgramRun run;
  int status = 0;
  // exitCode stays -1 if fork failed (pid -1), waitpid failed, or a signal ended the child.
  if (started.pid > 0 && waitpid(started.pid, &status, 0) == started.pid) {
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  run.out = readFile(started.outPath);
  run.err = readFile(started.errPath);
  // The capture files are removed once read.
  unlink(started.outPath.c_str());
  unlink(started.errPath.c_str());
  return run;
}

ProgramRun runProgram(const std::string& launcher, const std::string& executable,
                      const std::vector<std::string>& argv) {
  return finishProgram(startProgram(launcher, executable, argv));
}
