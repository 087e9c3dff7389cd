// Certified signs from hardware floating point.
//
// Horner's scheme makes 2n operations on a polynomial of degree n. When
// each operation's result is the exact one times (1 + d), |d| <= e, the
// computed value lies within gamma(2n) S of q(t), where S = sum |q_i|
// |t|^i and gamma(k) = k e / (1 - k e) (Higham, Accuracy and Stability of
// Numerical Algorithms, 5.1). Doubles have e = u = 2^-53 while no result
// underflows or overflows; pairs of doubles have e = 7u^2 (double_double.h)
// under the same proviso. S is computed by the same scheme in doubles on
// the magnitudes, within a factor (1 + u)^(3n + 1) of the true S. The
// bounds below are twice gamma(2n) S or more, which also covers their own
// rounding.
#include "exact/hardware_sign.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Whether every power t^i, i <= n, lies within 2^-rangeBits .. 2^rangeBits:
// then no partial result of Horner's scheme on integer coefficients
// underflows (each is 0, at least an integer's unit in the last place, or
// such a number times powers of t) or overflows.
bool powersInRange(slong n, const arf_t t, slong rangeBits) {
  if (arf_is_zero(t)) return true;
  const slong magnitude = arf_abs_bound_lt_2exp_si(t);  // 2^(m-1) <= |t| < 2^m
  return n * std::max(std::abs(magnitude), std::abs(magnitude - 1)) <= rangeBits;
}

int signBeyond(double value, double bound) {
  if (value > bound) return 1;
  if (value < -bound) return -1;
  return 0;
}

}  // namespace

HardwareCoefficients hardwareCoefficientsOf(const fmpz_poly_t q) {
  constexpr slong DOUBLE_BITS = 53;
  constexpr slong PAIR_BITS = 106;
  constexpr slong RESCALE_BITS = 400;
  HardwareCoefficients c;
  const slong bits = std::abs(fmpz_poly_max_bits(q));
  c.exactDoubles = bits <= DOUBLE_BITS;
  c.exactPairs = bits < PAIR_BITS;
  c.excessBits = std::max<slong>(bits - RESCALE_BITS, 0);
  c.pairs.resize(static_cast<size_t>(fmpz_poly_length(q)));
  BigInt a;
  for (size_t i = 0; i < c.pairs.size(); ++i) {
    const fmpz* q_i = q->coeffs + i;
    if (c.excessBits > 0) {
      fmpz_tdiv_q_2exp(a.v, q_i, static_cast<ulong>(c.excessBits));
      q_i = a.v;
    }
    c.pairs[i] = pairOf(q_i);
  }
  return c;
}

int signInDoubles(const HardwareCoefficients& q, const arf_t t) {
  constexpr slong DOUBLE_BITS = 53;
  constexpr slong RANGE_BITS = 900;
  const slong n = static_cast<slong>(q.pairs.size()) - 1;
  if (n < 1 || !q.exactDoubles || arf_bits(t) > DOUBLE_BITS || !powersInRange(n, t, RANGE_BITS))
    return 0;
  const double x = arf_get_d(t, ARF_RND_NEAR), size = std::fabs(x);
  double value = q.pairs[n].hi;
  double magnitude = std::fabs(value);
  for (slong i = n - 1; i >= 0; --i) {
    const double c = q.pairs[i].hi;
    value = value * x + c;
    magnitude = magnitude * size + std::fabs(c);
  }
  // 2 gamma(2n) <= 4.1 n u for n u < 1/100.
  return signBeyond(value, 5 * static_cast<double>(n) * 0x1p-53 * magnitude);
}

int signInPairs(const HardwareCoefficients& q, const arf_t t) {
  // Tighter than for doubles: the low parts lie up to 2^-106 below their
  // high parts, and their products must stay normal too.
  constexpr slong RANGE_BITS = 300;
  constexpr double SMALLEST_PART = 0x1p-500;
  const slong n = static_cast<slong>(q.pairs.size()) - 1;
  DoubleDouble x;
  if (n < 1 || !q.exactPairs || !exactPairOf(t, x) || !powersInRange(n, t, RANGE_BITS)) return 0;
  const double size = std::fabs(x.hi);
  DoubleDouble value = q.pairs[n];
  double magnitude = std::fabs(value.hi);
  for (slong i = n - 1; i >= 0; --i) {
    const DoubleDouble c = q.pairs[i];
    value = value * x + c;
    magnitude = magnitude * size + std::fabs(c.hi);
    if (value.hi != 0 && std::fabs(value.hi) < SMALLEST_PART) return 0;
  }
  // 2 gamma(2n) with e = 7u^2 is at most 28.1 n u^2; |lo| <= u |hi|.
  return signBeyond(value.hi, 32 * static_cast<double>(n) * 0x1p-106 * magnitude);
}
