// Refinement: the derivative lists of the search, and the two bisections
// that narrow the scan step in which a sign of f, f' or f'' changed down to
// one point.
#pragma once

#include <cstddef>
#include <vector>

#include "analysis/polynomial.h"
#include "analysis/search_hit.h"
#include "platform/extended_arithmetic.h"

struct Derivatives {
  Polynomial f;
  Polynomial d1;
  Polynomial d2;
  Polynomial d3;
};

// f and its first three derivatives, each made with derivePolynomial.
Derivatives makeDerivatives(const Polynomial& p);

// f, f' and f'' at one position.
struct ListValues {
  double f;
  double d1;
  double d2;
};

// The values of q.f, q.d1 and q.d2 at N positions, each exactly as
// evaluatePolynomial computes it. The 3 N Horner chains run side by side as
// lanes (list j at position k in lane j * N + k), which takes less time
// than one after the other. Each list is one shorter than the one before
// (or (0) from a constant), so the chains still running at a step are
// always the first lanes.
template <int N>
struct ListLanes {
  ExtendedLanes<3 * N> lanes;
  double values[3 * N];

  double f(int k) const { return values[k]; }
  double d1(int k) const { return values[N + k]; }
  double d2(int k) const { return values[2 * N + k]; }

  // REQUIRES: q as makeDerivatives makes it (each list no longer than f).
  void evaluate(const Derivatives& q, const double* x) {
    const std::vector<double>* lists[3] = {&q.f.coefficients, &q.d1.coefficients,
                                           &q.d2.coefficients};
    for (int j = 0; j < 3; ++j) {
      for (int k = 0; k < N; ++k) {
        lanes.set(j * N + k, x[k]);
        values[j * N + k] = (*lists[j])[0];
      }
    }
    size_t steps = lists[0]->size();
    for (size_t i = 1; i < steps; ++i) {
      for (int j = 0; j < 3 && i < lists[j]->size(); ++j)
        extendedMulAddLanes(lanes, j * N, N, values, (*lists[j])[i]);
    }
  }
};

// The values at one position.
// REQUIRES: q as makeDerivatives makes it (each list no longer than f).
ListValues evaluateLists(const Derivatives& q, double x);

// The left end of the current bracket and the values there.
struct LeftEnd {
  double a;
  double fa;
  double f1a;
  double f2a;
};

// Which sign change last moved the right end of a zero-or-extremum bracket.
enum ChangeKind { CHANGE_NONE = 0, CHANGE_VALUE = 1, CHANGE_SLOPE = 2 };

// formatNumber(a) == formatNumber(b), as sameNumberText says, converting to
// text only when an exact magnitude test cannot decide.
bool sameNumberTextQuick(double a, double b);

// How a refinement compares number texts: sameNumberText or
// sameNumberTextQuick, which give the same answers.
using SameText = bool (*)(double a, double b);

// Bisects [left.a, hit.x], whose right end differs from left in the sign of
// f (kind CHANGE_VALUE) or of f' (CHANGE_SLOPE), until the midpoint's text
// equals the left end's, f is 0 or repeats, or the bracket stands still.
// Returns the point with the deciding field forced to 0.
template <SameText sameText>
SearchHit refineZeroOrExtremum(const Derivatives& q, LeftEnd left, SearchHit hit, ChangeKind kind);

// Bisects [left.a, hit.x], across which f'' changes sign, until the
// half-width stops shrinking. Returns the point with d2 forced to 0.
template <SameText sameText>
SearchHit refineInflection(const Derivatives& q, LeftEnd left, SearchHit hit);
