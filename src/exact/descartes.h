// Real root isolation by Descartes' rule of signs (the bisection of Vincent,
// Collins and Akritas) on exact integer polynomials: FLINT's Taylor shifts
// and exact sign counts, nothing else.
#pragma once

#include <cstdint>
#include <vector>

#include "exact/flint_values.h"
#include "exact/isolation_budget.h"

// An interval that holds exactly one real root: the open interval between
// low and high, or the single value low when exact.
struct IsolatingInterval {
  Dyadic low;
  Dyadic high;
  bool exact = false;
};

// Appends one interval per real root of q to roots, ascending, and returns
// true; returns false (roots then unspecified) when two roots lie closer
// together than 2^-maxBits of their size, or when the budget runs out
// (then its limbAdditions is below 0).
// REQUIRES: q squarefree, degree at least 1, q(0) != 0.
bool isolateByDescartes(const fmpz_poly_t q, long maxBits, IsolationBudget& budget,
                        std::vector<IsolatingInterval>& roots);

// log2 of a power of two above the absolute value of every root of q, from
// Fujiwara's bound; may be negative.
// REQUIRES: degree at least 1.
slong rootBoundExponent(const fmpz_poly_t q);

// A lower bound on log2(largest / smallest) of the absolute values of q's
// nonzero complex roots, from its coefficients alone: Vieta's formulas give
// |a_(n-i) / a_n| <= C(n, i) R^i for the largest R and likewise for the
// smallest. May be negative; 0 when q has fewer than two nonzero roots.
slong rootSpreadBits(const fmpz_poly_t q);
