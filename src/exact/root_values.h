// Values of integer polynomials at a root known by its enclosure: the exact
// sign, and the value rounded correctly to a double. Both narrow the
// enclosure until ball arithmetic over it decides.
#pragma once

#include "exact/real_roots.h"

// The sign of g at the root of q, -1 or 1; 0 when the enclosure cannot be
// narrowed enough to decide it.
// REQUIRES: g is not 0 at the root.
int signAtRoot(const fmpz_poly_t g, RootEnclosure& root, const SignPolynomial& q);

// g(root) / denominator rounded to the nearest double, ties to even;
// +-infinity beyond the largest double; NaN when the enclosure cannot be
// narrowed enough to decide it.
// REQUIRES: denominator > 0.
double valueAtRoot(const fmpz_poly_t g, const fmpz_t denominator, RootEnclosure& root,
                   const SignPolynomial& q);
