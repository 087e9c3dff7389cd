// Support for the tests and the fuzzer of the exact analysis: integer
// polynomials written as tables, and a second certified path that checks
// the analysis's answers, Sturm sequences with exact integer and rational
// arithmetic (FLINT's fmpz and fmpq): no ball arithmetic, no Descartes'
// rule, no squarefree factorisation routine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exact/exact_analysis.h"
#include "exact/flint_values.h"

// v as FLINT's integer, and back, whatever the word size (32 bits in the
// WebAssembly build).
BigInt bigIntOf(int64_t v);
// REQUIRES: v fits into int64_t.
int64_t int64Of(const fmpz_t v);

// The integer polynomial of the coefficients c, highest power first.
IntPoly integerPolynomial(const std::vector<int64_t>& c);

// p as its coefficients, highest power first, divided by their greatest
// common divisor and with a positive leading one: the same polynomial up to
// a constant factor gives the same list.
// REQUIRES: each of them fits into int64_t.
std::vector<int64_t> primitiveCoefficients(const fmpz_poly_t p);

namespace sturm {

// d as an exact rational.
// REQUIRES: d finite.
Rational rationalOf(double d);

// The polynomial of the doubles c, highest power first.
RationalPoly fromCoefficients(const std::vector<double>& c);

RationalPoly derivative(const RationalPoly& p);

// The sign of p at x: -1, 0 or 1.
int signAt(const RationalPoly& p, const Rational& x);

// The distinct roots of p in the closed interval [a, b]; 0 when b < a, -1
// when p is 0.
int countRoots(const RationalPoly& p, const Rational& a, const Rational& b);

// A power of two above the absolute value of every root of p, p' and p''.
// REQUIRES: p is not 0.
Rational rootBound(const RationalPoly& p);

// The roots of p of odd multiplicity, once each.
RationalPoly oddMultiplicityPart(const RationalPoly& p);

// What is wrong with the analysis a of f in [lower, upper], or "" when
// nothing is: a status other than EXACT_OK, points not ascending or outside
// the interval, an enclosure [xLow, xHigh] without its root or x not its
// nearest double, labels that do not match the signs of f' and f'' beside
// the point, a wrong multiplicity or value, or a count of zeros, critical
// points or inflection points that differs from Sturm's.
std::string faultOf(const ExactAnalysis& a, const RationalPoly& f, const Rational& lower,
                    const Rational& upper);

}  // namespace sturm
