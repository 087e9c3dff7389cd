// Real roots of a squarefree integer polynomial, each known by an enclosure
// between two exact binary fractions. Isolation is Descartes' rule; every
// later decision (narrowing, comparing, rounding) rests on the exact sign of
// the polynomial at a binary fraction.
#pragma once

#include <flint/fmpq.h>

#include <vector>

#include "exact/descartes.h"
#include "exact/exact_limits.h"
#include "exact/flint_values.h"
#include "exact/hardware_sign.h"

// One root of q. Either low == high and the root is exactly that value, or
// the root is the only root of q strictly between low and high, neither end
// is a root, and q has the sign signLow at low and the opposite one at high.
struct RootEnclosure {
  Dyadic low;
  Dyadic high;
  int signLow = 0;
};

bool isExact(const RootEnclosure& r);

// The exact midpoint of r.
void middleOf(arf_t result, const RootEnclosure& r);

// Whether r can be narrowed: it is not exact and not yet as narrow as
// MAX_ENCLOSURE_BITS allows.
bool canNarrow(const RootEnclosure& r);

// An integer polynomial whose signs are taken many times, with its
// coefficients converted once for hardware numbers.
struct SignPolynomial {
  const fmpz_poly_struct* exact = nullptr;  // not owned: outlives this
  HardwareCoefficients hardware;
};

SignPolynomial signPolynomialOf(const fmpz_poly_t q);

// The sign of q at t: -1, 0 or 1, computed exactly.
int signAt(const SignPolynomial& q, const arf_t t);

// A precision at which ball arithmetic computes q(t) exactly, as every
// partial sum on the way fits it.
slong exactPrecision(const fmpz_poly_t q, const arf_t t);

// Sets roots to every real root of q, ascending, and returns true; returns
// false when some roots lie too close together to be told apart, or when
// the budget runs out (then its limbAdditions is below 0).
// REQUIRES: q squarefree, degree at least 1.
bool isolateRealRoots(const fmpz_poly_t q, IsolationBudget& budget,
                      std::vector<RootEnclosure>& roots);

// Halves the enclosure of a root of q and returns true; returns false,
// leaving r as it is, when r cannot be narrowed.
bool bisect(RootEnclosure& r, const SignPolynomial& q);

// -1, 0 or 1 as the root of q is below, at or above t; narrows r when t
// lies inside it.
int compareRoot(RootEnclosure& r, const SignPolynomial& q, const arf_t t);

// -1, 0 or 1 as the root of q is below, at or above the rational t. A t
// that is a binary fraction narrows r as compareRoot does; any other t is
// decided by the exact sign of q at t.
int compareRootWithRational(RootEnclosure& r, const SignPolynomial& q, const fmpq_t t);

// The root of q rounded to the nearest double, ties to even; a root that is
// a double comes out as exactly that double. Narrows r until the rounding
// is certain; NaN when r cannot be narrowed that far.
double roundRoot(RootEnclosure& r, const SignPolynomial& q);
