// Decimals of exact numbers, decided with integers only: floor((A +
// B*sqrt(d))/C) is exact because B*sqrt(d) lies strictly between two
// integers when d is squarefree and at least 2.
#include "exact/exact_decimal.h"

#include <algorithm>
#include <string>

namespace {

constexpr int DIGITS = 16;

// A value (a + b*sqrt(d))/c with c > 0, and b = 0 whenever d < 2.
struct Quadratic {
  BigInt a, b, c, d;
};

Quadratic normalised(const fmpz_t a, const fmpz_t b, const fmpz_t c, const fmpz_t d) {
  Quadratic q;
  fmpz_set(q.a.v, a);
  fmpz_set(q.b.v, b);
  fmpz_set(q.c.v, c);
  fmpz_set(q.d.v, d);
  if (fmpz_sgn(c) < 0) {
    fmpz_neg(q.a.v, q.a.v);
    fmpz_neg(q.b.v, q.b.v);
    fmpz_neg(q.c.v, q.c.v);
  }
  if (fmpz_cmp_ui(d, 1) <= 0) {
    // sqrt(0) = 0 and sqrt(1) = 1: b*d is the root's part.
    fmpz_addmul(q.a.v, q.b.v, q.d.v);
    fmpz_zero(q.b.v);
  }
  return q;
}

// The sign of x + y*sqrt(d).
int signOf(const fmpz_t x, const fmpz_t y, const fmpz_t d) {
  const int sx = fmpz_sgn(x);
  const int sy = fmpz_sgn(y);
  if (sy == 0 || sx == sy) return sx;
  if (sx == 0) return sy;
  BigInt xx, yyd;
  fmpz_mul(xx.v, x, x);
  fmpz_mul(yyd.v, y, y);
  fmpz_mul(yyd.v, yyd.v, d);
  const int cmp = fmpz_cmp(xx.v, yyd.v);
  return cmp > 0 ? sx : cmp < 0 ? sy : 0;
}

// floor((a + b*sqrt(d))/c). REQUIRES: c > 0; b = 0 or d squarefree >= 2.
void floorOf(fmpz_t result, const fmpz_t a, const fmpz_t b, const fmpz_t c, const fmpz_t d) {
  BigInt numerator;
  fmpz_set(numerator.v, a);
  if (!fmpz_is_zero(b)) {
    // b*sqrt(d) = +-sqrt(b^2 d), strictly between r and r + 1 in magnitude.
    BigInt r;
    fmpz_mul(r.v, b, b);
    fmpz_mul(r.v, r.v, d);
    fmpz_sqrt(r.v, r.v);
    if (fmpz_sgn(b) > 0) {
      fmpz_add(numerator.v, numerator.v, r.v);
    } else {
      fmpz_sub(numerator.v, numerator.v, r.v);
      fmpz_sub_ui(numerator.v, numerator.v, 1);
    }
  }
  fmpz_fdiv_q(result, numerator.v, c);
}

// value * 10^shift as a Quadratic with the same d.
Quadratic scaled(const Quadratic& value, slong shift) {
  Quadratic s = value;
  BigInt power;
  fmpz_set_ui(power.v, 10);
  fmpz_pow_ui(power.v, power.v, static_cast<ulong>(shift < 0 ? -shift : shift));
  if (shift >= 0) {
    fmpz_mul(s.a.v, s.a.v, power.v);
    fmpz_mul(s.b.v, s.b.v, power.v);
  } else {
    fmpz_mul(s.c.v, s.c.v, power.v);
  }
  return s;
}

size_t decimalDigits(const fmpz_t n) {
  char* text = fmpz_get_str(nullptr, 10, n);
  const size_t length = std::char_traits<char>::length(text);
  flint_free(text);
  return length;
}

// A first guess of floor(log10(value)) from the sizes of the integers.
slong exponentGuess(const Quadratic& v) {
  const slong rootBits = static_cast<slong>(fmpz_bits(v.b.v) + fmpz_bits(v.d.v) / 2);
  const slong topBits = std::max(static_cast<slong>(fmpz_bits(v.a.v)), rootBits);
  return (topBits - static_cast<slong>(fmpz_bits(v.c.v))) * 30103 / 100000;
}

// The decimal exponent e with 10^e <= value < 10^(e+1).
// REQUIRES: value > 0.
slong decimalExponent(const Quadratic& value) {
  slong e = exponentGuess(value);
  for (;;) {
    const Quadratic s = scaled(value, DIGITS - 1 - e);
    BigInt whole;
    floorOf(whole.v, s.a.v, s.b.v, s.c.v, s.d.v);
    if (fmpz_is_zero(whole.v)) {
      e -= DIGITS;
      continue;
    }
    // 10^(k-1) <= floor(value * 10^(15-e)) < 10^k for k digits.
    const slong k = static_cast<slong>(decimalDigits(whole.v));
    if (k == DIGITS) return e;
    e += k - DIGITS;
  }
}

// value * 10^shift rounded to the nearest integer, an exact tie to even.
void roundedScaled(fmpz_t result, const Quadratic& value, slong shift) {
  const Quadratic s = scaled(value, shift);
  // floor((2a + c + 2b*sqrt(d)) / 2c) = floor(value * 10^shift + 1/2).
  BigInt a2, b2, c2;
  fmpz_mul_2exp(a2.v, s.a.v, 1);
  fmpz_add(a2.v, a2.v, s.c.v);
  fmpz_mul_2exp(b2.v, s.b.v, 1);
  fmpz_mul_2exp(c2.v, s.c.v, 1);
  floorOf(result, a2.v, b2.v, c2.v, s.d.v);
  const bool tie = fmpz_is_zero(s.b.v) && fmpz_divisible(a2.v, c2.v);
  if (tie && fmpz_is_odd(result)) fmpz_sub_ui(result, result, 1);
}

// The digits as "%.16g" lays them out, trailing zeros removed.
std::string layout(const std::string& digits, slong exponent, bool negative) {
  std::string text = negative ? "-" : "";
  auto withFraction = [](std::string whole, std::string fraction) {
    while (!fraction.empty() && fraction.back() == '0')
      fraction.pop_back();
    return fraction.empty() ? whole : whole + "." + fraction;
  };
  if (exponent >= -4 && exponent < DIGITS) {
    if (exponent >= 0) {
      const size_t point = static_cast<size_t>(exponent) + 1;
      return text + withFraction(digits.substr(0, point), digits.substr(point));
    }
    return text + withFraction("0", std::string(static_cast<size_t>(-exponent - 1), '0') + digits);
  }
  text += withFraction(digits.substr(0, 1), digits.substr(1));
  const slong magnitude = exponent < 0 ? -exponent : exponent;
  std::string power = std::to_string(magnitude);
  if (power.size() < 2) power = "0" + power;
  return text + (exponent < 0 ? "e-" : "e+") + power;
}

}  // namespace

std::string exactDecimalText(const fmpz_t a, const fmpz_t b, const fmpz_t c, const fmpz_t d) {
  Quadratic value = normalised(a, b, c, d);
  const int sign = signOf(value.a.v, value.b.v, value.d.v);
  if (sign == 0) return "0";
  if (sign < 0) {
    fmpz_neg(value.a.v, value.a.v);
    fmpz_neg(value.b.v, value.b.v);
  }
  slong exponent = decimalExponent(value);
  BigInt rounded, limit;
  roundedScaled(rounded.v, value, DIGITS - 1 - exponent);
  fmpz_set_ui(limit.v, 10);
  fmpz_pow_ui(limit.v, limit.v, DIGITS);
  if (fmpz_equal(rounded.v, limit.v)) {
    // 9.999...95 rounds up to the next power of ten.
    fmpz_divexact_ui(rounded.v, rounded.v, 10);
    ++exponent;
  }
  char* digits = fmpz_get_str(nullptr, 10, rounded.v);
  const std::string text = layout(digits, exponent, sign < 0);
  flint_free(digits);
  return text;
}

std::string exactDecimalText(const fmpq_t q) {
  BigInt zero;
  return exactDecimalText(fmpq_numref(q), zero.v, fmpq_denref(q), zero.v);
}

std::string exactDecimalText(const fmpq_t u, const fmpq_t v, const fmpz_t d) {
  BigInt a, b, c;
  overCommonDenominator(u, v, a.v, b.v, c.v);
  return exactDecimalText(a.v, b.v, c.v, d);
}

void overCommonDenominator(const fmpq_t u, const fmpq_t v, fmpz_t a, fmpz_t b, fmpz_t c) {
  fmpz_lcm(c, fmpq_denref(u), fmpq_denref(v));
  fmpz_divexact(a, c, fmpq_denref(u));
  fmpz_mul(a, a, fmpq_numref(u));
  fmpz_divexact(b, c, fmpq_denref(v));
  fmpz_mul(b, b, fmpq_numref(v));
}
