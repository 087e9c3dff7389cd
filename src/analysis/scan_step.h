// The scan step of the point search: positions one step apart from the
// start, evaluated a few at a time, each compared with the signs at the
// position before it; the first change is handed to a refinement. The
// reference scan runs it as it is, the fast scan lets it leave out blocks of
// positions between batches.
#pragma once

#include <cstddef>
#include <vector>

#include "analysis/polynomial.h"
#include "analysis/refinement.h"
#include "analysis/search_hit.h"
#include "platform/extended_arithmetic.h"

// Scan positions evaluated together. Each position needs three Horner
// chains whose steps wait on each other; interleaving several positions
// keeps the floating-point unit busy. The values are bit-identical to
// evaluating one position at a time. The software type takes its lanes in
// pairs, so that there every lane of the 3 * SCAN_BATCH has a partner.
constexpr int SCAN_BATCH = EXTENDED_LANES_AT_ONCE == 2 ? 6 : 5;

struct ScanBatch {
  double x[SCAN_BATCH];
  ListLanes<SCAN_BATCH> lists;
};

// Does nothing between batches: the reference scan.
struct EveryPosition {
  void operator()(double, const int*, double&) const {}
};

// The next zero, extremum or inflection point at or after start, with the
// contract of findNextPoint. After every batch that found nothing,
// afterBatch(last, signs, next) is called with the last evaluated position,
// the signs of f, f' and f'' there, and the next position to evaluate; it
// may move next forward over positions at which it has proved that every
// comparison comes out as at last.
// REQUIRES: step moves every position of [start, upper].
template <SameText sameText, typename AfterBatch>
SearchHit scanForPoint(double start, double upper, double step, const Derivatives& q,
                       AfterBatch&& afterBatch) {
  ListValues first = evaluateLists(q, start);
  LeftEnd left{start, first.f, first.d1, first.d2};
  SearchHit hit;
  hit.x = start;
  int signs[3] = {signOf(left.fa), signOf(left.f1a), signOf(left.f2a)};

  ScanBatch batch;
  double next = start;
  for (;;) {
    for (int k = 0; k < SCAN_BATCH; ++k) {
      batch.x[k] = next;
      next = extendedAdd(next, step);
    }
    batch.lists.evaluate(q, batch.x);
    for (int k = 0; k < SCAN_BATCH; ++k) {
      hit.x = batch.x[k];
      hit.f = batch.lists.f(k);
      hit.d1 = batch.lists.d1(k);
      hit.d2 = batch.lists.d2(k);
      if (hit.f == 0.0) return hit;
      bool valueChanged = signOf(hit.f) != signs[0];
      if (valueChanged || signOf(hit.d1) != signs[1]) {
        return refineZeroOrExtremum<sameText>(q, left, hit,
                                              valueChanged ? CHANGE_VALUE : CHANGE_SLOPE);
      }
      if (signOf(hit.d2) != signs[2]) return refineInflection<sameText>(q, left, hit);
      left.a = hit.x;
      left.fa = hit.f;
      left.f1a = hit.d1;
      signs[0] = signOf(hit.f);
      signs[1] = signOf(hit.d1);
      double following = k + 1 < SCAN_BATCH ? batch.x[k + 1] : next;
      if (following > upper) {
        hit.x = following;
        return hit;
      }
    }
    afterBatch(left.a, static_cast<const int*>(signs), next);
  }
}
