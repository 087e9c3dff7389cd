// Real roots of a squarefree integer polynomial, each known by an enclosure
// between two exact binary fractions. Isolation is Arb's certified complex
// root finder; every later decision (narrowing, comparing, rounding) rests
// on the exact sign of the polynomial at a binary fraction.
#pragma once

#include <vector>

#include "exact/flint_values.h"

// One root of q. Either low == high and the root is exactly that value, or
// the root is the only root of q strictly between low and high, neither end
// is a root, and q has the sign signLow at low and the opposite one at high.
struct RootEnclosure {
  Dyadic low;
  Dyadic high;
  int signLow = 0;
};

bool isExact(const RootEnclosure& r);

// The sign of q at t: -1, 0 or 1, computed exactly.
int signAt(const fmpz_poly_t q, const arf_t t);

// Every real root of q, ascending.
// REQUIRES: q squarefree, degree at least 1.
std::vector<RootEnclosure> isolateRealRoots(const fmpz_poly_t q);

// Halves the enclosure of a root of q (nothing for an exact root).
void bisect(RootEnclosure& r, const fmpz_poly_t q);

// -1, 0 or 1 as the root of q is below, at or above t; narrows r when t
// lies inside it.
int compareRoot(RootEnclosure& r, const fmpz_poly_t q, const arf_t t);

// The root of q rounded to the nearest double, ties to even; a root that is
// a double comes out as exactly that double. Narrows r until the rounding
// is certain.
double roundRoot(RootEnclosure& r, const fmpz_poly_t q);
