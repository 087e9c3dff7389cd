// Whole-process timing for the benchmarks: the program started again for
// every iteration, its standard output discarded, its peak memory noted.
#pragma once
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

// Runs executable with argv (argv[0] first, no terminating null pointer) once
// per iteration of state and waits for it each time. The counter peak_MB is
// the largest resident memory any of the runs reached, least_user_ms the
// least user CPU time of a run: on a loaded machine the figure that shows
// the program's own work best.
inline void runWholeProcess(benchmark::State& state, const char* executable,
                            std::vector<const char*> argv) {
  argv.push_back(nullptr);
  long peakKilobytes = 0;
  double leastUserMs = 0.0;
  for (auto _ : state) {
    pid_t pid = fork();
    if (pid == 0) {
      int devNull = open("/dev/null", O_WRONLY);
      dup2(devNull, STDOUT_FILENO);
      execv(executable, const_cast<char* const*>(argv.data()));
      _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    peakKilobytes = std::max(peakKilobytes, usage.ru_maxrss);
    double userMs = static_cast<double>(usage.ru_utime.tv_sec) * 1e3 +
                    static_cast<double>(usage.ru_utime.tv_usec) * 1e-3;
    if (leastUserMs == 0.0 || userMs < leastUserMs) leastUserMs = userMs;
  }
  state.counters["peak_MB"] = static_cast<double>(peakKilobytes) / 1024.0;
  state.counters["least_user_ms"] = leastUserMs;
}
