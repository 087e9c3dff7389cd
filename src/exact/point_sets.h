// The special points of a polynomial as sets of roots: squarefree integer
// polynomials, pairwise without a common root, each with the multiplicities
// that all its real roots share as roots of f, f' and f''.
#pragma once

#include <vector>

#include "exact/flint_values.h"

struct PointSet {
  IntPoly q;                // squarefree, degree at least 1
  int multiplicity = 0;     // as a root of f; 0 when not a zero
  int criticalOrder = 0;    // multiplicity as a root of f'; 0 when f' is not 0
  bool inflection = false;  // a root of f'' of odd multiplicity where f' is not 0
};

// Every special point of f lies in exactly one set; every root of every set
// is a special point (a zero, an extremum, a saddle or an inflection point).
// REQUIRES: f is an integer polynomial of degree at least 1.
std::vector<PointSet> pointSetsOf(const fmpz_poly_t f);
