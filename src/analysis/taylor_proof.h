// The Taylor test of the skip proofs: a lower bound on the value over a
// block from the Taylor expansion at its start, against a bound on the
// rounding error of every value the scan computes there. It returns true
// only when the sign is proved; false says nothing.
#pragma once

#include "analysis/polynomial.h"
#include "analysis/skip_degree.h"
#include "platform/extended.h"

// What the Taylor test needs to know about one list.
struct TaylorProof {
  bool alwaysZero = false;  // every coefficient is 0, so every value is a zero
  bool usable = false;      // finite coefficients, degree at most MAX_SKIP_DEGREE
  int degree = 0;
  Extended coefficient[MAX_SKIP_DEGREE + 1];  // highest power first
  Extended magnitude[MAX_SKIP_DEGREE + 1];    // |coefficient|
  Extended errorWeight[MAX_SKIP_DEGREE + 1];  // per-term rounding error, see prepareTaylorProof
};

// derivations: how often p was made with derivePolynomial from the list
// whose Taylor coefficients the test gets (0 for that list itself).
void prepareTaylorProof(const Polynomial& p, int derivations, TaylorProof& proof);

// taylor[k] = p^(k)(xa) / k!, computed in extended precision.
void taylorCoefficients(const TaylorProof& proof, double xa, Extended* taylor);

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

// True only when, at every double x with xa <= x <= xb, the value that
// evaluatePolynomial computes for the proof's list is non-zero and has the
// sign `sign` (+1 or -1). taylor holds the Taylor coefficients at xa of the
// list the proof's list was derived from, derived as often as prepared
// (derivedTaylorCoefficients). False says nothing.
bool taylorProvesSign(const TaylorProof& proof, const Extended* taylor, double xa, double xb,
                      int sign);
