// Exact input: the double coefficients of a polynomial are exact binary
// fractions, so one power of two turns them all into integers.
#pragma once

#include "analysis/polynomial.h"
#include "exact/flint_values.h"

// Writes f * 2^scale into result, an integer polynomial (FLINT's order:
// coefficient i belongs to x^i), and returns scale, the smallest that makes
// every coefficient an integer (0 for the zero polynomial).
// REQUIRES: every coefficient of p is finite.
slong scaleToIntegers(const Polynomial& p, fmpz_poly_t result);
