// CPU time for the benchmarks that time their own steps.
#pragma once

#include <ctime>

// CPU seconds of this thread: unlike the wall clock, untouched by other
// processes on a shared machine (though caches they share still slow it).
inline double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}
