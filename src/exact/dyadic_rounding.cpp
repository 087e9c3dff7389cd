// Rounding of exact binary fractions to doubles.
#include "exact/dyadic_rounding.h"

#include <cfloat>
#include <cmath>

namespace {

constexpr slong SIGNIFICAND_BITS = 53;
constexpr slong MIN_ULP_EXPONENT = -1074;  // the smallest subnormal is 2^-1074
constexpr slong MAX_EXPONENT = 1023;       // the largest double is below 2^1024

// Whether the magnitude is rounded away from zero for the given sign.
bool roundsMagnitudeUp(Rounding mode, bool negative) {
  return (mode == Rounding::UP && !negative) || (mode == Rounding::DOWN && negative);
}

// A magnitude beyond every double: infinity, unless rounding goes towards zero.
double beyondLargest(Rounding mode, bool negative) {
  double magnitude =
      (mode == Rounding::NEAREST || roundsMagnitudeUp(mode, negative)) ? INFINITY : DBL_MAX;
  return negative ? -magnitude : magnitude;
}

// A magnitude below half the smallest subnormal: 0 or the smallest subnormal.
double belowSmallest(Rounding mode, bool negative) {
  if (!roundsMagnitudeUp(mode, negative)) return 0.0;
  double tiny = std::ldexp(1.0, static_cast<int>(MIN_ULP_EXPONENT));
  return negative ? -tiny : tiny;
}

}  // namespace

double roundDyadic(const arf_t v, Rounding mode) {
  if (arf_is_zero(v)) return 0.0;
  if (arf_is_pos_inf(v)) return INFINITY;
  if (arf_is_neg_inf(v)) return -INFINITY;
  BigInt m, e;
  arf_get_fmpz_2exp(m.v, e.v, v);  // v = m * 2^e
  bool negative = fmpz_sgn(m.v) < 0;
  fmpz_abs(m.v, m.v);
  slong bits = static_cast<slong>(fmpz_bits(m.v));
  // The leading bit's exponent, clamped so that far-out values stay far out.
  if (fmpz_cmp_si(e.v, 4 * MAX_EXPONENT) > 0) return beyondLargest(mode, negative);
  if (fmpz_cmp_si(e.v, 4 * MIN_ULP_EXPONENT - bits) < 0) return belowSmallest(mode, negative);
  slong exponent = fmpz_get_si(e.v);
  slong leading = bits - 1 + exponent;
  if (leading > MAX_EXPONENT) return beyondLargest(mode, negative);
  if (leading < MIN_ULP_EXPONENT - 2) return belowSmallest(mode, negative);

  // The result is M * 2^ulp with M < 2^53 (or exactly 2^53 after a carry).
  slong ulp = leading - (SIGNIFICAND_BITS - 1);
  if (ulp < MIN_ULP_EXPONENT) ulp = MIN_ULP_EXPONENT;
  if (exponent >= ulp) {
    fmpz_mul_2exp(m.v, m.v, static_cast<ulong>(exponent - ulp));
  } else {
    ulong shift = static_cast<ulong>(ulp - exponent);
    BigInt rest;
    fmpz_fdiv_r_2exp(rest.v, m.v, shift);
    fmpz_fdiv_q_2exp(m.v, m.v, shift);
    bool increment = false;
    if (mode == Rounding::NEAREST) {
      // Compare the cut-off part with one half of the last kept place.
      BigInt half;
      fmpz_one(half.v);
      fmpz_mul_2exp(half.v, half.v, shift - 1);
      int c = fmpz_cmp(rest.v, half.v);
      increment = c > 0 || (c == 0 && fmpz_is_odd(m.v));
    } else {
      increment = !fmpz_is_zero(rest.v) && roundsMagnitudeUp(mode, negative);
    }
    if (increment) fmpz_add_ui(m.v, m.v, 1);
  }
  // M has at most 54 bits, more than a 32-bit word holds; a double holds it
  // exactly.
  double magnitude = std::ldexp(fmpz_get_d(m.v), static_cast<int>(ulp));
  if (std::isinf(magnitude)) return beyondLargest(mode, negative);
  if (magnitude == 0.0) return 0.0;
  return negative ? -magnitude : magnitude;
}

namespace {

// x + (next double above x - x) / 2, exactly; for the largest double the
// step is its last place, 2^971.
void halfStepUp(arf_t result, double x) {
  double next = std::nextafter(x, INFINITY);
  Dyadic step;
  if (std::isinf(next)) {
    arf_set_si_2exp_si(step.v, 1, 970);
  } else {
    arf_set_d(step.v, next - x);  // neighbouring doubles differ exactly
    arf_mul_2exp_si(step.v, step.v, -1);
  }
  Dyadic base;
  arf_set_d(base.v, x);
  arf_add(result, base.v, step.v, ARF_PREC_EXACT, ARF_RND_DOWN);
}

}  // namespace

void roundingHigh(arf_t result, double x) {
  halfStepUp(result, x);
}

void roundingLow(arf_t result, double x) {
  halfStepUp(result, -x);
  arf_neg(result, result);
}
