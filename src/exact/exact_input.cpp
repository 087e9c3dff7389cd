// Exact input: rationals from doubles, and the integer polynomial.
#include "exact/exact_input.h"

#include <arf.h>

void rationalOfDouble(fmpq_t result, double d) {
  Dyadic value;
  arf_set_d(value.v, d);
  arf_get_fmpq(result, value.v);
}

RationalPoly rationalPolynomialOf(const Polynomial& p) {
  const std::vector<double>& c = p.coefficients;
  RationalPoly f;
  Rational value;
  for (size_t i = 0; i < c.size(); ++i) {
    rationalOfDouble(value.v, c[i]);
    fmpq_poly_set_coeff_fmpq(f.v, static_cast<slong>(c.size() - 1 - i), value.v);
  }
  return f;
}

RationalInterval rationalIntervalOf(double lower, double upper) {
  RationalInterval interval;
  rationalOfDouble(interval.lower.v, lower);
  rationalOfDouble(interval.upper.v, upper);
  return interval;
}

void scaleToIntegers(const RationalPoly& f, fmpz_poly_t numerator, fmpz_t denominator) {
  // FLINT keeps f canonical: an integer polynomial over a positive
  // denominator that shares no factor with all of its coefficients.
  fmpq_poly_get_numerator(numerator, f.v);
  fmpz_set(denominator, fmpq_poly_denref(f.v));
}
