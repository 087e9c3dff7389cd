// Typed numbers as exact rationals.
#include "exact/typed_number.h"

#include <string>

#include "exact/dyadic_rounding.h"

namespace {

// Beyond these, measured in the exponent base from the first significant
// digit, every value rounds to an infinity or to 0: 10^310 and 2^1030 lie
// above the largest double, 10^-330 and 2^-1080 below half the smallest.
struct Reach {
  int64_t above;
  int64_t below;
};
constexpr Reach DECIMAL_REACH{310, -330};
constexpr Reach BINARY_REACH{1030, -1080};

// Bits that the quotient keeps beyond those of a double's significand and
// subnormal range, so that one sticky bit settles the rounding.
constexpr slong QUOTIENT_BITS = 1200;

// The significand's digits without leading zeros, and how many there were.
std::string significantDigits(const std::string& digits, size_t& dropped) {
  dropped = digits.find_first_not_of('0');
  if (dropped == std::string::npos) dropped = digits.size();
  return digits.substr(dropped);
}

// The order of magnitude of digits * base^exponent in the exponent base,
// from the first significant digit (hexadecimal digits count 4 places).
int64_t magnitudeOf(const NumberParts& parts, size_t significant) {
  const int64_t places = parts.radix == 16 ? 4 : 1;
  return static_cast<int64_t>(significant) * places + parts.exponent;
}

void scaleByPower(fmpq_t value, int base, int64_t exponent) {
  BigInt power;
  fmpz_set_ui(power.v, static_cast<ulong>(base));
  fmpz_pow_ui(power.v, power.v, static_cast<ulong>(exponent < 0 ? -exponent : exponent));
  if (exponent >= 0) {
    fmpq_mul_fmpz(value, value, power.v);
  } else {
    fmpq_div_fmpz(value, value, power.v);
  }
}

}  // namespace

TypedValueStatus exactValueOf(const NumberParts& parts, fmpq_t result) {
  fmpq_zero(result);
  if (parts.form == NUMBER_NONE) return TYPED_OK;
  if (parts.form != NUMBER_FINITE) return TYPED_NOT_FINITE;
  size_t dropped = 0;
  const std::string digits = significantDigits(parts.digits, dropped);
  if (digits.empty()) return TYPED_OK;
  const Reach reach = parts.exponentBase == 2 ? BINARY_REACH : DECIMAL_REACH;
  const int64_t magnitude = magnitudeOf(parts, digits.size());
  if (magnitude > reach.above) return TYPED_NOT_FINITE;
  if (magnitude < reach.below) return TYPED_TOO_SMALL;

  fmpz_set_str(fmpq_numref(result), digits.c_str(), parts.radix);
  if (parts.negative) fmpz_neg(fmpq_numref(result), fmpq_numref(result));
  scaleByPower(result, parts.exponentBase, parts.exponent);
  const double rounded = roundRational(result);
  if (rounded == 0.0) {
    fmpq_zero(result);
    return TYPED_TOO_SMALL;
  }
  if (rounded == INFINITY || rounded == -INFINITY) {
    fmpq_zero(result);
    return TYPED_NOT_FINITE;
  }
  return TYPED_OK;
}

double roundRational(const fmpq_t v) {
  if (fmpq_is_zero(v)) return 0.0;
  // q = floor(|p| 2^k / d) with k chosen so that q has QUOTIENT_BITS bits;
  // a remainder sets one more bit below them all (the sticky bit), which
  // moves the value off every tie and off every double without changing
  // how it rounds.
  BigInt numerator, denominator, quotient, remainder;
  fmpz_abs(numerator.v, fmpq_numref(v));
  fmpz_set(denominator.v, fmpq_denref(v));
  const slong k = QUOTIENT_BITS - static_cast<slong>(fmpz_bits(numerator.v)) +
                  static_cast<slong>(fmpz_bits(denominator.v));
  if (k >= 0) {
    fmpz_mul_2exp(numerator.v, numerator.v, static_cast<ulong>(k));
  } else {
    fmpz_mul_2exp(denominator.v, denominator.v, static_cast<ulong>(-k));
  }
  fmpz_fdiv_qr(quotient.v, remainder.v, numerator.v, denominator.v);
  fmpz_mul_2exp(quotient.v, quotient.v, 1);
  if (!fmpz_is_zero(remainder.v)) fmpz_add_ui(quotient.v, quotient.v, 1);
  if (fmpq_sgn(v) < 0) fmpz_neg(quotient.v, quotient.v);
  Dyadic value;
  arf_set_fmpz(value.v, quotient.v);
  arf_mul_2exp_si(value.v, value.v, -(k + 1));
  return roundDyadic(value.v, Rounding::NEAREST);
}
