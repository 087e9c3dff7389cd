// Certified signs of an integer polynomial at a binary fraction from
// hardware floating point: Horner's scheme in doubles, or in pairs of
// doubles, with an a priori bound on its rounding error. Most signs away
// from a root are decided here at a fraction of the cost of ball
// arithmetic; the rest are left to it.
#pragma once

#include <vector>

#include "exact/double_double.h"
#include "exact/flint_values.h"

// The coefficients of an integer polynomial q, converted once for its many
// evaluations in hardware numbers: each the nearest pair of doubles to
// q_i / 2^excessBits, lowest power first, where excessBits is the least
// shift that brings every |q_i / 2^excessBits| below 2^400 (0 for most q).
// The flags say when the pairs are q's coefficients exactly.
struct HardwareCoefficients {
  std::vector<DoubleDouble> pairs;
  slong excessBits = 0;
  bool exactPairs = false;    // every q_i below 2^106: pairs hold q_i exactly
  bool exactDoubles = false;  // every q_i a double (53 bits): every lo is 0
};

// q's coefficients as above; no pairs for the zero polynomial.
HardwareCoefficients hardwareCoefficientsOf(const fmpz_poly_t q);

// The sign of q(t), -1 or 1, where Horner's scheme in doubles decides it;
// 0 where it does not (t or a coefficient is no double, powers of t leave
// the safe range, or |q(t)| may lie within the rounding error).
int signInDoubles(const HardwareCoefficients& q, const arf_t t);

// The same in pairs of doubles (about 106 bits): t with at most 106
// significant bits, coefficients below 2^106.
int signInPairs(const HardwareCoefficients& q, const arf_t t);
