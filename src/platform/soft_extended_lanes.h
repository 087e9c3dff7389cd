// The multiply-add of the software extended type on two independent lanes
// at once, in vector registers where the target has them (SSE2 on x86-64,
// NEON on ARM64; elsewhere the compiler splits the vectors into scalars).
// The scan evaluates many Horner chains side by side, and the software
// multiply-add costs instructions rather than latency there, so two lanes
// per instruction nearly halve its cost. Each lane gives exactly the bits of
// softMulAddToDouble.
#pragma once

#include <cstdint>

#include "platform/soft_extended.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(POLYVISTA_SOFT_EXTENDED_FMA) && defined(__x86_64__)
#include <immintrin.h>
#endif
#if defined(POLYVISTA_SOFT_EXTENDED_FMA) && defined(__aarch64__)
#include <arm_neon.h>
#endif

// Positions split once for the products of many steps: x = high + low,
// each half with at most 26 significant bits, |low| at most 2^-26 of x's
// binade (Veltkamp's splitting). For x beyond 2^995 the halves are NaN.
inline void softSplitPosition(double x, double& high, double& low) {
  double t = x * (0x1p27 + 1.0);
  high = t - (t - x);
  low = x - high;
}

// The positions of N Horner chains, prepared once for all their steps:
// each split into halves for its products.
template <int N>
struct SoftLanes {
  double x[N];
  double xHigh[N];
  double xLow[N];
  void set(int k, double position) {
    x[k] = position;
    softSplitPosition(position, xHigh[k], xLow[k]);
  }
};

namespace soft_extended_lanes {

typedef double Doubles __attribute__((vector_size(16)));
typedef int64_t Words __attribute__((vector_size(16)));

constexpr int64_t FRACTION_BITS = (int64_t{1} << 52) - 1;
constexpr int64_t EXPONENT_BITS = int64_t{0x7ff} << 52;
constexpr int64_t ONE_BITS = int64_t{0x3ff} << 52;

inline Words bitsOf(Doubles v) {
  return bitCast<Words>(v);
}
inline Doubles doublesOf(Words v) {
  return bitCast<Doubles>(v);
}
inline Doubles magnitudeOf(Doubles v) {
  return doublesOf(bitsOf(v) & ~(int64_t{1} << 63));
}

// Comparisons lane by lane: all bits set where true. The generic vector
// comparisons of the compiler make poor code for the masks on x86-64.
inline Words lessOrEqual(Doubles a, Doubles b) {
#if defined(__SSE2__)
  return bitCast<Words>(_mm_cmple_pd(bitCast<__m128d>(a), bitCast<__m128d>(b)));
#else
  return a <= b;
#endif
}
inline Words equal(Doubles a, Doubles b) {
#if defined(__SSE2__)
  return bitCast<Words>(_mm_cmpeq_pd(bitCast<__m128d>(a), bitCast<__m128d>(b)));
#else
  return a == b;
#endif
}
inline Words notEqual(Doubles a, Doubles b) {
#if defined(__SSE2__)
  return bitCast<Words>(_mm_cmpneq_pd(bitCast<__m128d>(a), bitCast<__m128d>(b)));
#else
  return a != b;
#endif
}
inline Doubles both(double v) {
  return Doubles{v, v};
}
// Two neighbouring doubles as one load.
inline Doubles loadPair(const double* p) {
  Doubles v;
  __builtin_memcpy(&v, p, sizeof v);
  return v;
}

// Both lanes of a comparison's result true.
inline bool bothLanes(Words mask) {
#if defined(__SSE2__)
  return _mm_movemask_pd(bitCast<__m128d>(mask)) == 3;
#else
  return (mask[0] & mask[1]) != 0;
#endif
}

// The exact error of high = x*r rounded to double, where high lies at or
// above 2^-916 and is finite: one fused multiply-add where the target has
// the instruction, else Dekker's product of the halves of x and r. r is
// split by cutting its significand after 26 bits (a low half of at most 27
// bits), so that every partial product fits in 53 bits; each partial sum
// is a multiple of 2^(ex + er - 77) below 2^(ex + er - 24), exact too, and
// none underflows at this size. A position too large to split gives NaN,
// an overflowing partial product infinity; no later check lets either
// through.
inline Doubles productErrors(Doubles x, Doubles xHigh, Doubles xLow, Doubles r, Doubles high) {
#if defined(POLYVISTA_SOFT_EXTENDED_FMA) && defined(__x86_64__)
  (void)xHigh;
  (void)xLow;
  return bitCast<Doubles>(
      _mm_fmsub_pd(bitCast<__m128d>(x), bitCast<__m128d>(r), bitCast<__m128d>(high)));
#elif defined(POLYVISTA_SOFT_EXTENDED_FMA) && defined(__aarch64__)
  (void)xHigh;
  (void)xLow;
  return bitCast<Doubles>(
      vfmaq_f64(bitCast<float64x2_t>(-high), bitCast<float64x2_t>(x), bitCast<float64x2_t>(r)));
#elif defined(POLYVISTA_SOFT_EXTENDED_FMA)
  (void)xHigh;
  (void)xLow;
  return Doubles{__builtin_fma(x[0], r[0], -high[0]), __builtin_fma(x[1], r[1], -high[1])};
#else
  (void)x;
  Doubles rHigh = doublesOf(bitsOf(r) & ~((int64_t{1} << 27) - 1));
  Doubles rLow = r - rHigh;
  return (((xHigh * rHigh - high) + xHigh * rLow) + xLow * rHigh) + xLow * rLow;
#endif
}

// r[k] = x[k] * r[k] + c[k] for k = 0 and 1 with the addends cs, each
// exactly as softMulAddToDouble gives it; xHigh and xLow are the halves of
// x from softSplitPosition. The same steps as there on both lanes: high,
// its exact error rounded to the 64-bit grid of high's binade as low, the
// two-sums of (high + c) + low, and the common case of the check. False,
// with r untouched, where a lane needs more: an operand or result outside
// the ordinary range, or a result near a midpoint between doubles.
inline bool mulAddPair(const double* x, const double* xHigh, const double* xLow, double* r,
                       Doubles cs) {
  Doubles xs = loadPair(x);
  Doubles rs = loadPair(r);
  Doubles high = xs * rs;
  Words highBits = bitsOf(high);
  Doubles highMagnitude = magnitudeOf(high);
  // At least 2^-916 and no power of two (the fraction of 1.f is not 0): the
  // exact product then lies in high's binade. An infinite or NaN high
  // makes y NaN, which the check below turns away.
  Words usable = lessOrEqual(both(0x1p-916), highMagnitude) &
                 notEqual(doublesOf((highBits & FRACTION_BITS) | ONE_BITS), both(1.0));
  Doubles error = productErrors(xs, loadPair(xHigh), loadPair(xLow), rs, high);
  // 1.5 * 2^(eh - 11): adding and taking it away rounds to units of
  // 2^(eh - 63).
  Doubles magic =
      doublesOf(((highBits & EXPONENT_BITS) - (int64_t{11} << 52)) | (int64_t{1} << 51));
  Doubles low = (error + magic) - magic;
  Doubles s = high + cs;
  Doubles t = soft_extended_fast::sumError(high, cs, s);
  Doubles w = t + low;
  Doubles y = s + w;
  Doubles d = soft_extended_fast::sumError(s, w, y);
  Words clear = equal(y + d * (1.0 + 0x1p-8), y) & lessOrEqual(both(0x1p-958), magnitudeOf(y));
  if (!__builtin_expect(bothLanes(usable & clear), 1)) return false;
  // One store of both lanes: the next step loads them as one, and a load
  // across two separate stores would wait for both to reach the cache.
  __builtin_memcpy(r, &y, sizeof y);
  return true;
}

}  // namespace soft_extended_lanes

// r[k] = x[k] * r[k] + c[k] for k = 0 and 1, each exactly as
// softMulAddToDouble gives it, two lanes at once where both are ordinary;
// xHigh and xLow are the halves of x from softSplitPosition.
inline void softMulAddPair(const double* x, const double* xHigh, const double* xLow, double* r,
                           const double* c) {
  if (soft_extended_lanes::mulAddPair(x, xHigh, xLow, r, soft_extended_lanes::loadPair(c))) return;
  r[0] = softMulAddToDouble(x[0], r[0], c[0]);
  r[1] = softMulAddToDouble(x[1], r[1], c[1]);
}

// r[k] = x[k] * r[k] + c for k < n, as softMulAddToDouble. Two lanes at a
// time where many run side by side, so that the number of instructions
// counts; with a few lanes the latency of one step counts, and that of the
// scalar path is shorter.
inline void softMulAddLanes(int n, const double* x, const double* xHigh, const double* xLow,
                            double* r, double c) {
  int k = 0;
  if (n > 3) {
    for (; k + 1 < n; k += 2) {
      if (soft_extended_lanes::mulAddPair(x + k, xHigh + k, xLow + k, r + k,
                                          soft_extended_lanes::both(c))) {
        continue;
      }
      r[k] = softMulAddToDouble(x[k], r[k], c);
      r[k + 1] = softMulAddToDouble(x[k + 1], r[k + 1], c);
    }
  }
  for (; k < n; ++k)
    r[k] = softMulAddToDouble(x[k], r[k], c);
}
