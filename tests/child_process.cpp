// Child processes for the whole-program tests.
#include "child_process.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/test_files.h"

// A cross build's programs run under its emulator (qemu-aarch64 for ARM64)
// unless the setup names another launcher.
#ifndef POLYVISTA_EMULATOR
#define POLYVISTA_EMULATOR ""
#endif

namespace {

// mkstemp fills in the XXXXXX in place and creates the file. The returned path therefore names an
// existing file, which the child later opens without O_CREAT.
std::string temporaryFile(const std::string& content) {
  char path[] = "/tmp/polyvista-child-XXXXXX";
  const int fd = mkstemp(path);
  if (fd >= 0) {
    if (!content.empty() && write(fd, content.data(), content.size()) < 0) std::perror("write");
    close(fd);
  }
  return path;
}

// In the child, before exec: standard output as the setup asks.
void redirectStandardOutput(const ChildSetup& setup, const std::string& outPath) {
  switch (setup.output) {
    case StandardOutput::CAPTURED: {
      const int fd = open(outPath.c_str(), O_WRONLY | O_TRUNC);
      dup2(fd, STDOUT_FILENO);
      close(fd);
      break;
    }
    case StandardOutput::DEV_FULL: {
      const int fd = open("/dev/full", O_WRONLY);
      dup2(fd, STDOUT_FILENO);
      close(fd);
      break;
    }
    case StandardOutput::CLOSED:
      close(STDOUT_FILENO);
      break;
    case StandardOutput::CLOSED_PIPE: {
      int ends[2];
      if (pipe(ends) != 0) _exit(126);
      // Closing the read end before the child writes leaves no reader. Each write then fails with
      // EPIPE or raises SIGPIPE, as ignoreSigpipe decides.
      close(ends[0]);
      dup2(ends[1], STDOUT_FILENO);
      close(ends[1]);
      break;
    }
  }
}

// Runs only in the forked child. Standard input and error come from the files startChild made, and
// removing the display variables keeps any window from opening.
[[noreturn]] void execChild(const std::string& executable, const std::vector<std::string>& argv,
                            const ChildSetup& setup, const std::string& inPath,
                            const std::string& outPath, const std::string& errPath) {
  const int in = open(inPath.c_str(), O_RDONLY);
  dup2(in, STDIN_FILENO);
  close(in);
  const int err = open(errPath.c_str(), O_WRONLY | O_TRUNC);
  dup2(err, STDERR_FILENO);
  close(err);
  redirectStandardOutput(setup, outPath);
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  // Set either way, since an ignored SIGPIPE carries across exec from the parent.
  std::signal(SIGPIPE, setup.ignoreSigpipe ? SIG_IGN : SIG_DFL);
  // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the process.
  // Only the soft limit changes; the hard one is kept.
  if (setup.fileSizeLimit >= 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(setup.fileSizeLimit);
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  std::vector<char*> args;
  const std::string launcher = setup.launcher.empty() ? crossBuildEmulator() : setup.launcher;
  const bool launched = !launcher.empty();
  // With a launcher the list becomes launcher, executable, argv[1], and so on: argv[0] is dropped
  // and the launcher runs the executable.
  if (launched) {
    args.push_back(const_cast<char*>(launcher.c_str()));
    args.push_back(const_cast<char*>(executable.c_str()));
  }
  for (size_t i = launched ? 1 : 0; i < argv.size(); ++i)
    args.push_back(const_cast<char*>(argv[i].c_str()));
  args.push_back(nullptr);
  execv(launched ? launcher.c_str() : executable.c_str(), args.data());
  // Reached only when execv fails; _exit skips the parent's atexit handlers and the stdio buffers
  // copied by fork.
  _exit(127);
}

}  // namespace

const char* crossBuildEmulator() {
  return POLYVISTA_EMULATOR;
}

StartedChild startChild(const std::string& executable, const std::vector<std::string>& argv,
                        const ChildSetup& setup) {
  StartedChild started;
  started.inPath = temporaryFile(setup.input);
  started.outPath = temporaryFile("");
  started.errPath = temporaryFile("");
  // The files exist before the fork, so both processes share their paths. A failed fork leaves pid
  // -1, which finishChild does not wait for.
  const pid_t pid = fork();
  if (pid == 0) {
    execChild(executable, argv, setup, started.inPath, started.outPath, started.errPath);
  }
  started.pid = static_cast<int>(pid);
  return started;
}

ChildRun finishChild(const StartedChild& started) {
  ChildRun run;
  int status = 0;
  // exitCode stays -1 for a signal, and signal stays 0 for a normal exit. The three files are read
  // and then removed, so each StartedChild is finished once.
  if (started.pid > 0 && waitpid(started.pid, &status, 0) == started.pid) {
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  }
  run.out = readFileBytes(started.outPath);
  run.err = readFileBytes(started.errPath);
  unlink(started.inPath.c_str());
  unlink(started.outPath.c_str());
  unlink(started.errPath.c_str());
  return run;
}

ChildRun runChild(const std::string& executable, const std::vector<std::string>& argv,
                  const ChildSetup& setup) {
  return finishChild(startChild(executable, argv, setup));
}
