// The fast scan. Where no sign of f, f' or f'' can change, a whole block of
// positions is left out once it is proved that the computed values at every
// position of the block keep the signs of the block's start; everywhere else
// positions are evaluated exactly as the reference scan evaluates them.
#include "analysis/fast_scan.h"

#include <algorithm>

#include "analysis/scan_step.h"
#include "analysis/skip_decision.h"

namespace {

// After failed tests, whole batches are evaluated before the next one; the
// wait doubles up to this many batches.
constexpr int MAX_SKIP_WAIT = 32;

}  // namespace

SearchHit fastScan(double start, double upper, double step, const Derivatives& q) {
  // Most calls near a cluster of points end within the first batch, so the
  // plan is made only when a skip is first tried.
  SkipPlan plan;
  bool planned = false;
  int wait = 0;
  int nextWait = 1;
  auto skipAfterBatch = [&](double last, const int* signs, double& next) {
    if (!planned) {
      prepareSkipPlan(q, plan);
      planned = true;
    }
    if (!plan.enabled) return;
    if (wait > 0) {
      --wait;
      return;
    }
    // The block starts at the last evaluated position; the batch after it
    // starts at the block's last position, which is evaluated for real, so
    // any bracket handed to a refinement has exactly the reference's left
    // end and values.
    double blockEnd = 0.0;
    if (trySkip(plan, q, last, upper, step, signs, blockEnd)) {
      next = blockEnd;
      nextWait = 1;
    } else {
      wait = nextWait;
      nextWait = std::min(2 * nextWait, MAX_SKIP_WAIT);
    }
  };
  return scanForPoint<sameNumberTextQuick>(start, upper, step, q, skipAfterBatch);
}
