// Pairs of doubles: conversions from FLINT's and Arb's exact numbers.
#include "exact/double_double.h"

#include <cmath>
#include <cstdint>

namespace {

// |a| as two 64-bit words, low first.
// REQUIRES: |a| < 2^128.
void wordsOf(const fmpz_t a, uint64_t words[2]) {
  words[0] = words[1] = 0;
  const mpz_srcptr z = COEFF_TO_PTR(*a);
  const size_t size = mpz_size(z);
  for (size_t i = 0; i < size; ++i) {
    const size_t at = i * FLINT_BITS;
    words[at / 64] |= static_cast<uint64_t>(mpz_getlimbn(z, static_cast<mp_size_t>(i)))
                      << (at % 64);
  }
}

}  // namespace

DoubleDouble pairOf(const fmpz_t a) {
  if (!COEFF_IS_MPZ(*a)) {
    // A small integer has at most 62 bits, so hi converts back exactly.
    const slong v = *a;
    const double hi = static_cast<double>(v);
    return quickTwoSum(hi, static_cast<double>(v - static_cast<slong>(hi)));
  }
  const slong bits = static_cast<slong>(fmpz_bits(a));
  if (bits > 106) return {fmpz_get_d(a), 0};
  // |a| = top 2^shift + rest: the top 53 bits and the rest below them,
  // each a double.
  uint64_t words[2];
  wordsOf(a, words);
  const int shift = static_cast<int>(bits) - 53;  // 0 < shift <= 53: a is no small integer
  const uint64_t top = (words[0] >> shift) | (words[1] << (64 - shift));
  const uint64_t rest = words[0] & ((uint64_t{1} << shift) - 1);
  const double sign = fmpz_sgn(a) < 0 ? -1.0 : 1.0;
  return quickTwoSum(sign * std::ldexp(static_cast<double>(top), shift),
                     sign * static_cast<double>(rest));
}

bool exactPairOf(const arf_t t, DoubleDouble& pair) {
  constexpr slong PAIR_BITS = 106;
  constexpr slong RANGE_BITS = 900;
  pair = {};
  if (arf_is_zero(t)) return true;
  if (arf_bits(t) > PAIR_BITS || !arf_is_finite(t)) return false;
  const slong magnitude = arf_abs_bound_lt_2exp_si(t);
  if (magnitude > RANGE_BITS || magnitude < -RANGE_BITS) return false;
  pair.hi = arf_get_d(t, ARF_RND_NEAR);
  Dyadic rest;
  arf_set_d(rest.v, pair.hi);
  arf_sub(rest.v, t, rest.v, ARF_PREC_EXACT, ARF_RND_DOWN);
  // At most 53 significant bits are left below hi's rounding.
  pair.lo = arf_get_d(rest.v, ARF_RND_NEAR);
  return true;
}
