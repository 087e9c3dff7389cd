// Special-point search: the entry points and the rules for usable steps.
// The scan step itself is in scan_step.h, the fast scan in fast_scan.cpp.
#include "analysis/point_search.h"

#include <cmath>

#include "analysis/fast_scan.h"
#include "analysis/refinement.h"
#include "analysis/scan_step.h"
#include "platform/extended.h"
#include "platform/number_text.h"

bool stepMovesEveryPosition(double step, double magnitude) {
  if (!(step > 0.0) || !std::isfinite(step) || !std::isfinite(magnitude)) return false;
  // The widest gap between doubles of magnitude up to `magnitude` is the one
  // above it. A step of at least that gap carries every position to a larger
  // double however the sum rounds; a smaller one can leave some position
  // where it is (ties to even) and the scan would stand still.
  double m = std::fabs(magnitude);
  double gap = std::nextafter(m, INFINITY) - m;
  return std::isfinite(gap) && step >= gap;
}

bool scanPositionsWithinLimit(double lower, double upper, double step) {
  if (!(step > 0.0)) return false;
  if (!(upper > lower)) return true;
  Extended positions = (Extended(upper) - lower) / step;
  return positions <= MAX_SCAN_POSITIONS;
}

SearchHit findNextPoint(double start, double upper, double step, const Polynomial& p) {
  PointSearch search = startPointSearch(p);
  return findNextPoint(search, start, upper, step);
}

PointSearch startPointSearch(const Polynomial& p) {
  PointSearch search;
  search.lists = makeDerivatives(p);
  return search;
}

SearchHit findNextPoint(PointSearch& search, double start, double upper, double step) {
  return fastScan(start, upper, step, search.lists, search.skips);
}

SearchHit findNextPointReference(double start, double upper, double step, const Polynomial& p) {
  return scanForPoint<sameNumberText>(start, upper, step, makeDerivatives(p), EveryPosition{});
}
