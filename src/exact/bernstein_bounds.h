// Bernstein coefficients of an integer polynomial on an interval, held in
// hardware floating point, each with a bound on its error. Descartes' rule
// reads only their signs, and a sign counts only where the bound excludes
// 0; subdividing an interval (de Casteljau's scheme) costs additions of
// hardware numbers instead of exact integers that grow by the degree in
// bits at every level.
#pragma once

#include <cfloat>
#include <vector>

#include "exact/flint_values.h"

// x87's 64-bit mantissa and wide exponent where long double has them;
// elsewhere long double is emulated in software, and double is used.
#if LDBL_MANT_DIG == 64
using BoundedReal = long double;
#else
using BoundedReal = double;
#endif

// The Bernstein coefficients b_0 .. b_n of a polynomial P of degree n on
// [0, 1], all times one unknown positive factor: b_i lies within error[i]
// of value[i]. b_0 is a multiple of P(0) and b_n of P(1). Empty when they
// could not be bounded (a result out of the hardware's range).
struct BernsteinBounds {
  std::vector<BoundedReal> value;
  std::vector<BoundedReal> error;
  // Levels of subdivision that keep BoundedReal's mantissa even where
  // doubles would hold the numbers: bounds seeded from exact coefficients,
  // because the ones above were too wide, ask for a few.
  int needsWidth = 0;
};

// The bounds from P's coefficients.
// REQUIRES: n >= 1 and the degree of P at most n.
BernsteinBounds bernsteinOfPolynomial(const fmpz_poly_t P, slong n);

// The bounds from the coefficients of R(t) = (1 + t)^n P(1 / (1 + t)), which
// hold b_i times binomial(n, i) as coefficient n - i.
// REQUIRES: n >= 1 and the degree of R at most n.
BernsteinBounds bernsteinOfDescartesPolynomial(const fmpz_poly_t R, slong n);

// The bounds from balls around the coefficients of R(t) = (1 + t)^n P(1 /
// (1 + t)), as bernsteinOfDescartesPolynomial takes them exactly.
// REQUIRES: n >= 1, R of length n + 1, every ball finite.
BernsteinBounds bernsteinOfDescartesBalls(const arb_poly_t R, slong n);

// The bounds for P on [0, 2^-s] (left) and on [2^-s, 1] (right), both
// again on [0, 1]; either may be null. Computed in doubles where they hold
// the numbers and in.needsWidth is 0, else in BoundedReal.
// REQUIRES: in not empty, 1 <= s <= 32.
void subdivide(const BernsteinBounds& in, slong s, BernsteinBounds* left, BernsteinBounds* right);

// Whether subdivide computes in doubles, which is several times faster.
// REQUIRES: in not empty.
bool subdividesInDoubles(const BernsteinBounds& in);

// The least and the greatest number of sign changes (zeros skipped) that
// the coefficients within their bounds allow. The variations of the exact
// coefficients lie between them; lower == upper means they are known.
struct VariationBounds {
  long lower = 0;
  long upper = 0;
};

// REQUIRES: b not empty.
VariationBounds signVariations(const BernsteinBounds& b);

// The same for the coefficients of R(t) = (1 + t)^n P(1 / (1 + t)) as balls:
// a sign counts where the ball excludes 0, an exact 0 is skipped.
VariationBounds signVariations(const arb_poly_t R);

// The bounds for a polynomial with the exact value 0 at t = 1 (atHigh) or
// t = 0: that coefficient becomes exactly 0.
void setEndToZero(BernsteinBounds& b, bool atHigh);
