// Exact numbers as text.
#include "exact/exact_form_text.h"

#include <cstdio>

#include "exact/exact_decimal.h"
#include "exact/typed_number.h"
#include "platform/number_text.h"

namespace {

// "b*sqrt(d)" without its sign, "sqrt(d)" when b is 1 or -1.
std::string rootTermText(const fmpz_t b, const fmpz_t d) {
  BigInt magnitude;
  fmpz_abs(magnitude.v, b);
  std::string text;
  if (!fmpz_is_one(magnitude.v)) text.append(integerText(magnitude.v)).append("*");
  return text.append("sqrt(").append(integerText(d)).append(")");
}

// The numerator a + b*sqrt(d); isSum tells whether a is there.
std::string numeratorText(const fmpz_t a, const fmpz_t b, const fmpz_t d, bool& isSum) {
  isSum = !fmpz_is_zero(a);
  std::string text = isSum ? integerText(a) : std::string();
  if (fmpz_sgn(b) < 0) {
    text.append("-");
  } else if (isSum) {
    text.append("+");
  }
  return text.append(rootTermText(b, d));
}

}  // namespace

std::string integerText(const fmpz_t n) {
  char* digits = fmpz_get_str(nullptr, 10, n);
  std::string text(digits);
  flint_free(digits);
  return text;
}

std::string rationalText(const fmpq_t q) {
  char* digits = fmpq_get_str(nullptr, 10, q);
  std::string text(digits);
  flint_free(digits);
  return text;
}

namespace {

bool denotes(const std::string& decimal, const fmpq_t q) {
  Rational read;
  return exactValueOf(parseNumberParts(decimal.c_str()), read.v) == TYPED_OK &&
         fmpq_equal(read.v, q);
}

}  // namespace

std::string typedRationalText(const fmpq_t q) {
  const double nearest = roundRational(q);
  const std::string decimal = formatNumber(nearest);
  if (denotes(decimal, q)) return decimal;
  // The program's 16 digits may not be the shortest: 1e-24 prints as
  // 9.999999999999999e-25. Fewer digits may still denote q exactly.
  for (int digits = 1; digits <= 17; ++digits) {
    char shorter[40];
    std::snprintf(shorter, sizeof shorter, "%.*g", digits, nearest);
    if (denotes(shorter, q)) return shorter;
  }
  return rationalText(q);
}

std::string typedPolynomialText(const fmpq_poly_t f, size_t termCount) {
  std::string text;
  Rational c;
  for (size_t i = 0; i < termCount; ++i) {
    const size_t power = termCount - 1 - i;
    fmpq_poly_get_coeff_fmpq(c.v, f, static_cast<slong>(power));
    const bool negative = fmpq_sgn(c.v) < 0;
    text += ' ';
    // As in the scan's report: the constant always has its sign, and only
    // a coefficient of +1 is left out.
    if (negative) {
      text += '-';
    } else if (i > 0 || power == 0) {
      text += '+';
    }
    fmpq_abs(c.v, c.v);
    std::string magnitude = typedRationalText(c.v);
    if (power == 0) {
      text += magnitude;
      break;
    }
    if (magnitude.find('/') != std::string::npos) magnitude = "(" + magnitude + ")";
    if (negative || magnitude != "1") text += magnitude;
    text += 'x';
    if (power != 1) text += '^' + std::to_string(power);
  }
  return text;
}

std::string quadraticText(const fmpz_t a, const fmpz_t b, const fmpz_t c, const fmpz_t d) {
  if (fmpz_is_zero(b) || fmpz_cmp_ui(d, 1) <= 0) {
    // No root left: (a + b*d)/c, as sqrt(1) = 1 and sqrt(0) = 0.
    Rational q;
    fmpz_mul(fmpq_numref(q.v), b, d);
    fmpz_add(fmpq_numref(q.v), fmpq_numref(q.v), a);
    fmpz_set(fmpq_denref(q.v), c);
    fmpq_canonicalise(q.v);
    return rationalText(q.v);
  }
  BigInt common, ra, rb, rc;
  fmpz_gcd3(common.v, a, b, c);
  if (fmpz_sgn(c) < 0) fmpz_neg(common.v, common.v);
  fmpz_divexact(ra.v, a, common.v);
  fmpz_divexact(rb.v, b, common.v);
  fmpz_divexact(rc.v, c, common.v);
  bool isSum = false;
  std::string numerator = numeratorText(ra.v, rb.v, d, isSum);
  if (fmpz_is_one(rc.v)) return numerator;
  std::string text = isSum ? std::string("(").append(numerator).append(")") : numerator;
  return text.append("/").append(integerText(rc.v));
}

std::string quadraticText(const fmpq_t u, const fmpq_t v, const fmpz_t d) {
  BigInt a, b, c;
  overCommonDenominator(u, v, a.v, b.v, c.v);
  return quadraticText(a.v, b.v, c.v, d);
}
