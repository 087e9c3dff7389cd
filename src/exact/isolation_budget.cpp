// The costs of the steps of root isolation. Each constant was fitted to
// the CPU time of its kind of step, timed one by one on the hard cases of
// bench/isolation_budget_bench.cpp, at 0.155 ns a unit on a lightly loaded
// machine; the nanoseconds in the comments are those timings. The unit's
// length in exact_limits.h is what the bench measures for whole cases.
#include "exact/isolation_budget.h"

#include <algorithm>

namespace {

int64_t limbsOf(const fmpz_poly_t P) {
  int64_t limbs = 0;
  for (slong i = 0; i < fmpz_poly_length(P); ++i)
    limbs += static_cast<int64_t>(fmpz_size(P->coeffs + i));
  return limbs;
}

}  // namespace

bool charge(IsolationBudget& budget, int64_t units) {
  budget.limbAdditions -= units;
  return budget.limbAdditions >= 0;
}

int64_t exactShiftCost(const fmpz_poly_t P, int64_t shiftBits) {
  // About 0.12 ns per limb addition while the numbers fit the caches, up
  // to 2.2 times as much once they span 64 MB; 4 ns per pair of
  // coefficients whatever their size; 10 ns per limb and 400 ns per
  // coefficient for copying, scaling and reading the bounds.
  constexpr int64_t LIMB_ADDITION_TENTHS = 8, PAIR = 26, COPY_LIMB = 65, COPY_COEFFICIENT = 2600;
  const int64_t length = fmpz_poly_length(P);
  const int64_t limbs = limbsOf(P) + length * length * shiftBits / 128;
  const int64_t cacheTenths =
      10 + std::clamp<int64_t>(4 * (static_cast<int64_t>(FLINT_BIT_COUNT(limbs)) - 20), 0, 12);
  return length * limbs * LIMB_ADDITION_TENTHS * cacheTenths / 100 + length * length * PAIR +
         limbs * COPY_LIMB + length * COPY_COEFFICIENT;
}

int64_t searchSetupCost(const fmpz_poly_t top) {
  // Scaling, the derivative and the conversion to bounds each touch every
  // limb, and the memory is fresh: about 50 ns per limb.
  constexpr int64_t PER_LIMB = 320;
  return limbsOf(top) * PER_LIMB;
}

int64_t subdivisionCost(slong n, bool inDoubles) {
  // de Casteljau's scheme on n^2 / 2 pairs, and rescaling every
  // coefficient.
  constexpr int64_t DOUBLE_PAIR = 2, LONG_DOUBLE_PAIR = 20, PER_COEFFICIENT = 600;
  const int64_t length = n + 1;
  return length * (length * (inDoubles ? DOUBLE_PAIR : LONG_DOUBLE_PAIR) + PER_COEFFICIENT);
}

int64_t nodeCost(slong n) {
  constexpr int64_t PER_COEFFICIENT = 20;
  return (n + 1) * PER_COEFFICIENT;
}

int64_t ballShiftCost(slong n, slong precision, slong originBits, slong topBits) {
  // About 45 ns per pair of coefficients, 0.06 ns more per bit of the
  // origin that the precision keeps and 0.004 ns per bit of the
  // coefficients, and 5 ns per coefficient and bit of the origin.
  constexpr int64_t PAIR = 290, ORIGIN_BIT_FIFTHS = 2, TOP_BITS_PER_UNIT = 40,
                    COEFFICIENT_ORIGIN_BIT = 32;
  const int64_t length = n + 1;
  const int64_t origin = std::min<int64_t>(originBits, precision);
  const int64_t top = std::min<int64_t>(topBits, precision);
  return length * length * (PAIR + origin * ORIGIN_BIT_FIFTHS / 5 + top / TOP_BITS_PER_UNIT) +
         length * origin * COEFFICIENT_ORIGIN_BIT;
}

int64_t evaluationCost(slong n, slong precision) {
  // Horner's scheme: about 60 ns a step, and the running value's limbs.
  constexpr int64_t STEP = 400, PER_LIMB = 2;
  return (n + 1) * (STEP + PER_LIMB * (precision / 64));
}
