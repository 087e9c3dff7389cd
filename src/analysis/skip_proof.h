// Skip proofs for the fast scan: the scan positions a block of steps
// reaches, two proofs that every value the scan computes across such a block
// keeps its sign, and the decision which block to skip. Each proof returns
// true only when it holds; false says nothing.
#pragma once

#include <cstdint>

#include "analysis/polynomial.h"
#include "analysis/refinement.h"
#include "platform/extended.h"

// The scan position `count` steps after x: exactly the value that `count`
// repeated additions of step (each rounded as the scan rounds) give, found
// with few real additions.
double advanceScanPositions(double x, double step, int64_t count);

// Polynomials up to this degree take part in skipping; beyond it the scan
// evaluates every position.
constexpr int MAX_SKIP_DEGREE = 64;

// What the skip test needs to know about one polynomial.
struct SignBound {
  bool alwaysZero = false;  // every coefficient is 0, so every value is a zero
  bool usable = false;      // finite coefficients, degree at most MAX_SKIP_DEGREE
  int degree = 0;
  Extended coefficient[MAX_SKIP_DEGREE + 1];  // highest power first
  Extended magnitude[MAX_SKIP_DEGREE + 1];    // |coefficient|
  Extended errorWeight[MAX_SKIP_DEGREE + 1];  // per-term rounding error, see prepareSignBound
};

// derivations: how often p was made with derivePolynomial from the list
// whose Taylor coefficients the test gets (0 for that list itself).
void prepareSignBound(const Polynomial& p, int derivations, SignBound& bound);

// taylor[k] = p^(k)(xa) / k!, computed in extended precision.
void taylorCoefficients(const SignBound& bound, double xa, Extended* taylor);

// The Taylor coefficients of the exact `derivations`-th derivative, from
// those of a polynomial of the given degree.
void derivedTaylorCoefficients(const Extended* taylor, int degree, int derivations,
                               Extended* derived);

// True only when, at every double x with xa <= x <= xb, the value that
// evaluatePolynomial computes for the bound's list is non-zero and has the
// sign `sign` (+1 or -1). taylor holds the Taylor coefficients at xa of the
// list the bound's list was derived from, derived as often as prepared
// (derivedTaylorCoefficients). False says nothing.
bool signProvedSteady(const SignBound& bound, const Extended* taylor, double xa, double xb,
                      int sign);

// What the leading-term test needs to know about one list: far enough from
// 0 every partial Horner value has the sign of the leading term, also where
// it overflows to infinity.
struct DominantBound {
  bool usable = false;  // a non-zero coefficient, no NaN, only the leading one infinite
  int degree = 0;       // counted from the first non-zero coefficient
  int leadSign = 0;     // sign of that coefficient
  Extended ratio[MAX_SKIP_DEGREE + 1];   // |c_k| / |c_0|, c_0 the first non-zero one
  int alignedSign[MAX_SKIP_DEGREE + 1];  // sign(c_k) * sign(c_0)
  Extended subnormalRatio = 0.0;         // 2^-1075 / |c_0|
  // A guess of the |x| from which the test succeeds, for x < 0 and x > 0;
  // only the test decides.
  Extended zoneStart[2] = {0.0, 0.0};
};

void prepareDominantBound(const Polynomial& p, DominantBound& bound);

// True only when, at every double x with xa <= x <= xb, the value that
// evaluatePolynomial computes for the bound's list is neither zero nor NaN
// and has the sign `sign` (+1 or -1), because every partial Horner value
// has the sign of the leading term there. False says nothing.
bool dominantSignProved(const DominantBound& bound, double xa, double xb, int sign);

// What the skip decision knows about the three lists of a search.
struct SkipPlan {
  bool enabled = false;        // some test can work
  bool taylorEnabled = false;  // the error-bound test works for all three lists
  SignBound bound[3];          // f, f', f''
  DominantBound dominant[3];
};

// Fills plan for f, f' and f'' of q.
void prepareSkipPlan(const Derivatives& q, SkipPlan& plan);

// Tries to prove a block [xa, xb] of at least 32 scan positions, with
// xb <= upper, on which every computed f, f', f'' keeps the sign in signs
// and f is never zero. On success sets xb to the block's last position and
// returns true; false proves nothing and leaves xb alone. In the verify
// build every skipped block is walked again position by position, and a
// violated claim aborts the program.
bool trySkip(const SkipPlan& plan, const Derivatives& q, double xa, double upper, double step,
             const int* signs, double& xb);
