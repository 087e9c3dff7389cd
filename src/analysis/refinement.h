// Refinement: the derivative lists of the search, and the two bisections
// that narrow the scan step in which a sign of f, f' or f'' changed down to
// one point.
#pragma once

#include "analysis/polynomial.h"
#include "analysis/search_hit.h"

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

// The values of q.f, q.d1 and q.d2 at x, each exactly as evaluatePolynomial
// computes it; the three Horner chains run side by side, which takes less
// time than one after the other.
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
