// The fast scan. Where no sign of f, f' or f'' can change, a whole block of
// positions is left out once it is proved that the computed values at every
// position of the block keep the signs of the block's start; everywhere else
// positions are evaluated exactly as the reference scan evaluates them.
#include "analysis/fast_scan.h"

#include <algorithm>

#include "analysis/scan_step.h"

namespace {

// After failed tests, whole batches are evaluated before the next one; the
// wait doubles up to this many batches. A failed test costs about as much
// as a few batches, so where points lie close (noisy values near clustered
// zeros) the tests take a few percent of the time, and where skipping
// becomes possible again it starts at most this many batches late.
constexpr int MAX_SKIP_WAIT = 256;

}  // namespace

SearchHit fastScan(double start, double upper, double step, const Derivatives& q,
                   SkipMemory& memory) {
  auto skipAfterBatch = [&](double last, const int* signs, double& next) {
    // Most searches near a cluster of points end within the first batch,
    // so the plan is made only when a skip is first tried.
    if (!memory.planned) {
      prepareSkipPlan(q, memory.plan);
      memory.planned = true;
    }
    if (!memory.plan.enabled) return;
    if (memory.wait > 0) {
      --memory.wait;
      return;
    }
    // The block starts at the last evaluated position; the batch after it
    // starts at the block's last position, which is evaluated for real, so
    // any bracket handed to a refinement has exactly the reference's left
    // end and values.
    double blockEnd = 0.0;
    if (trySkip(memory.plan, q, last, upper, step, signs, blockEnd)) {
      next = blockEnd;
      memory.nextWait = 1;
    } else {
      memory.wait = memory.nextWait;
      memory.nextWait = std::min(2 * memory.nextWait, MAX_SKIP_WAIT);
    }
  };
  return scanForPoint<sameNumberTextQuick>(start, upper, step, q, skipAfterBatch);
}
