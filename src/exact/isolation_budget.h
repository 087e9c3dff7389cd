// The work budget of root isolation: what each kind of step costs, in
// units of about ISOLATION_UNIT_NANOSECONDS of CPU (exact_limits.h), as
// fitted to the steps' CPU time on the machine that
// bench/isolation_budget_bench.cpp measures, and the budget that pays for
// them.
#pragma once

#include <cstdint>

#include "exact/flint_values.h"

// What root isolation may still spend, in units of work (the field keeps
// its old name). One budget serves every isolation of an analysis.
struct IsolationBudget {
  int64_t limbAdditions = 0;
  // The most bits by which roots were still held together where the
  // isolation split an interval away from 0: its roots lay within
  // 2^-closestBits of their size. Names the cause when the budget runs out.
  long closestBits = 0;
};

// Takes units off the budget; false when it has run out (limbAdditions
// below 0).
bool charge(IsolationBudget& budget, int64_t units);

// An exact Taylor shift of P by a number of shiftBits bits, with the
// copying, scaling and conversion around it: Horner's scheme adds every
// coefficient to every other once, so the cost goes with the length times
// the limbs of all coefficients (as they grow by shiftBits bits a step),
// and by more once they no longer fit the caches.
int64_t exactShiftCost(const fmpz_poly_t P, int64_t shiftBits);

// Making the search's polynomial, its derivative and its first bounds: in
// proportion to the limbs of the polynomial's coefficients.
int64_t searchSetupCost(const fmpz_poly_t top);

// One subdivision of Bernstein bounds of degree n, in doubles or in long
// double.
int64_t subdivisionCost(slong n, bool inDoubles);

// Reading the signs of a node's bounds of degree n.
int64_t nodeCost(slong n);

// Descartes' bound in balls of the given precision on a window whose origin
// has originBits bits: two Taylor shifts of degree n, the first by the
// origin, of a polynomial with coefficients of up to topBits bits.
int64_t ballShiftCost(slong n, slong precision, slong originBits, slong topBits);

// An evaluation of a polynomial of degree n in balls at the precision.
int64_t evaluationCost(slong n, slong precision);
