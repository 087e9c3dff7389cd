// Exact numbers as text.
#include "exact/exact_form_text.h"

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
  // Over the common denominator c: u = a/c, v = b/c.
  BigInt a, b, c;
  fmpz_lcm(c.v, fmpq_denref(u), fmpq_denref(v));
  fmpz_divexact(a.v, c.v, fmpq_denref(u));
  fmpz_mul(a.v, a.v, fmpq_numref(u));
  fmpz_divexact(b.v, c.v, fmpq_denref(v));
  fmpz_mul(b.v, b.v, fmpq_numref(v));
  return quadraticText(a.v, b.v, c.v, d);
}
