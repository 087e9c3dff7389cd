// Decimals of exact numbers: the 16 significant digits of a rational or of
// (a + b*sqrt(d))/c, rounded once from the exact value. The digits of the
// nearest double can differ in the last place (-sqrt(3)/3 is
// -0.57735026918962576..., its nearest double prints as ...257), so the
// decimal beside an exact form is made from the form itself.
#pragma once

#include <string>

#include "exact/flint_values.h"

// The text C's "%.16g" would write for the exact value (a + b*sqrt(d))/c:
// 16 significant digits rounded to nearest, an exact tie to the even last
// digit, positional for decimal exponents -4 to 15 and exponent form
// otherwise, trailing zeros removed. Zero is "0".
// REQUIRES: c != 0; d >= 0 and squarefree.
std::string exactDecimalText(const fmpz_t a, const fmpz_t b, const fmpz_t c, const fmpz_t d);

// The same for a rational.
std::string exactDecimalText(const fmpq_t q);

// The same for u + v*sqrt(d), u and v rational.
// REQUIRES: d >= 0 and squarefree.
std::string exactDecimalText(const fmpq_t u, const fmpq_t v, const fmpz_t d);

// u = a/c and v = b/c over the least common denominator c > 0.
void overCommonDenominator(const fmpq_t u, const fmpq_t v, fmpz_t a, fmpz_t b, fmpz_t c);
