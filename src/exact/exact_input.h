// Exact input: the polynomial and interval that the certified analysis
// reads, as exact rationals, and the one integer polynomial they scale to.
#pragma once

#include "analysis/polynomial.h"
#include "exact/flint_values.h"

// The closed interval [lower, upper] with rational ends; an upper end below
// the lower one holds no point.
struct RationalInterval {
  Rational lower;
  Rational upper;
};

// d as the exact rational it is.
// REQUIRES: d finite.
void rationalOfDouble(fmpq_t result, double d);

// The doubles of p (highest power first) as the exact rationals they are,
// in FLINT's order.
// REQUIRES: every coefficient of p is finite.
RationalPoly rationalPolynomialOf(const Polynomial& p);

// [lower, upper] of doubles as rationals.
// REQUIRES: lower and upper finite.
RationalInterval rationalIntervalOf(double lower, double upper);

// Writes the integer polynomial den(f) * f into numerator, with no common
// factor of its coefficients and den(f), and den(f) > 0 into denominator.
void scaleToIntegers(const RationalPoly& f, fmpz_poly_t numerator, fmpz_t denominator);
