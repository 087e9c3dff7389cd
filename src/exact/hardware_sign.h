// Certified signs of an integer polynomial at a binary fraction from
// hardware floating point: Horner's scheme in doubles, or in pairs of
// doubles, with an a priori bound on its rounding error. Most signs away
// from a root are decided here at a fraction of the cost of ball
// arithmetic; the rest are left to it.
#pragma once

#include "exact/flint_values.h"

// The sign of q(t), -1 or 1, where Horner's scheme in doubles decides it;
// 0 where it does not (t or a coefficient is no double, powers of t leave
// the safe range, or |q(t)| may lie within the rounding error).
int signInDoubles(const fmpz_poly_t q, const arf_t t);

// The same in pairs of doubles (about 106 bits): t with at most 106
// significant bits, coefficients below 2^106.
int signInPairs(const fmpz_poly_t q, const arf_t t);
