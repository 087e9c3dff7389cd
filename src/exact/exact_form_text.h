// Exact numbers as text: rationals in lowest terms and numbers of the form
// (a + b*sqrt(d))/c. The text reads back in Python and in computer algebra
// systems: "*" for products, "/" for the denominator, parentheses where a
// sum is divided, and sqrt(d) for the root.
#pragma once

#include <string>

#include "exact/flint_values.h"

// "3", "-1/2", "0".
std::string rationalText(const fmpq_t q);

// The rational as a user types it: the program's decimal of its nearest
// double where those digits denote it exactly ("0.1", "-0.5", "1e-300"),
// its fraction otherwise ("1/3").
std::string typedRationalText(const fmpq_t q);

// The polynomial line of the report for the typed polynomial f, in the
// layout of the scan's report (" x^3 -0.5x^2 +(1/3)x -2") with terms for
// powers termCount - 1 down to 0, so that leading zeros typed stay shown.
// REQUIRES: termCount >= 1.
// A fraction coefficient stands in parentheses before its x.
std::string typedPolynomialText(const fmpq_poly_t f, size_t termCount);

// The integer in decimal digits.
std::string integerText(const fmpz_t n);

// (a + b*sqrt(d))/c reduced: the common factor of a, b and c removed, the
// denominator positive, factors 1 and denominators 1 left out. A b of 0 or a
// d of 0 or 1 leaves a rational: "sqrt(2)", "-sqrt(3)/3", "(3-sqrt(5))/2",
// "1+sqrt(2)", "2*sqrt(2)", "-5/9".
// REQUIRES: c != 0; d >= 0 and squarefree.
std::string quadraticText(const fmpz_t a, const fmpz_t b, const fmpz_t c, const fmpz_t d);

// u + v*sqrt(d) for rationals u and v, in the form of quadraticText.
// REQUIRES: d >= 0 and squarefree.
std::string quadraticText(const fmpq_t u, const fmpq_t v, const fmpz_t d);
