// The Taylor test of the skip proofs: a lower bound on the value over a
// block from the Taylor expansion at its start, against a bound on the
// rounding error of every value the scan computes there. It returns true
// only when the sign is proved; false says nothing.
#pragma once

#include <vector>

#include "analysis/polynomial.h"
#include "analysis/skip_degree.h"
#include "platform/extended.h"

// What the Taylor test needs to know about one list.
struct TaylorProof {
  bool alwaysZero = false;  // every coefficient is 0, so every value is a zero
  bool usable = false;      // finite coefficients, degree at most MAX_SKIP_DEGREE
  int degree = 0;
  std::vector<Extended> coefficient;  // highest power first
  std::vector<Extended> magnitude;    // |coefficient|
  std::vector<Extended> errorWeight;  // per-term rounding error, see prepareTaylorProof
  Extended testRoundingShare = 0.0;   // for the test's own roundings, see there
};

// derivations: how often p was made with derivePolynomial from the list
// whose Taylor coefficients the test gets (0 for that list itself).
void prepareTaylorProof(const Polynomial& p, int derivations, TaylorProof& proof);

// taylor[k] = p^(k)(xa) / k! for k < count, computed in extended
// precision; taylor holds degree + 1 values, those from count on are left
// as scratch. The first coefficients come out the same whatever the count.
// REQUIRES: 1 <= count <= degree + 1.
void taylorCoefficients(const TaylorProof& proof, double xa, int count, Extended* taylor);

// The Taylor coefficients of the exact `derivations`-th derivative, from
// those of a polynomial of the given degree. Inline: the skip decision
// calls it with a constant count.
inline void derivedTaylorCoefficients(const Extended* taylor, int degree, int derivations,
                                      Extended* derived) {
  for (int k = 0; k + derivations <= degree; ++k) {
    Extended factor = 1.0;
    for (int j = 1; j <= derivations; ++j)
      factor *= k + j;
    derived[k] = factor * taylor[k + derivations];
  }
}

// What taylorProvesSign weighs against the value sign * taylor[0] over a
// block of the given width from xa, as a share of that value: the terms
// that pull towards 0 and the rounding allowance, without the test's own
// guards and margins. A guess of the width to test: a share well below 1
// is likely to be proved, and a share of 1 or more (or NaN) never is; so it
// is infinite where taylorProvesSign refuses the partial sums. With
// width 0 only taylor[0] is read.
Extended taylorLoad(const TaylorProof& proof, const Extended* taylor, double xa, Extended width,
                    int sign);

// True only when, at every double x with xa <= x <= xb, the value that
// evaluatePolynomial computes for the proof's list is non-zero and has the
// sign `sign` (+1 or -1). taylor holds the Taylor coefficients at xa of the
// list the proof's list was derived from, derived as often as prepared
// (derivedTaylorCoefficients). False says nothing.
bool taylorProvesSign(const TaylorProof& proof, const Extended* taylor, double xa, double xb,
                      int sign);
