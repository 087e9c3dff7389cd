// The extended-precision real of the program computed with integers: the
// value set and the rounding of the x87 80-bit format (64-bit significand
// with an explicit integer bit, 15-bit exponent), so that every target gives
// the results an x87 unit gives. Each operation rounds its exact result once
// to 64 bits, to nearest with ties to even; conversions to double and float
// round once more. Subnormal results, overflow to infinity and signed zeros
// follow the hardware; an invalid operation gives the default NaN (negative,
// significand 0xC000000000000000), and NaN operands propagate quietly: of two
// NaNs the one with the larger significand, the positive one when those are
// equal. A signalling NaN double becomes quiet when it is converted, as an
// x87 load makes it; the program itself never makes one.
#pragma once

#include <bit>
#include <cstdint>

// std::bit_cast, which the standard library of the WebAssembly toolchain
// does not have yet.
template <typename To, typename From>
constexpr To bitCast(const From& from) {
  return __builtin_bit_cast(To, from);
}

struct SoftExtended {
  uint64_t significand;   // bit 63 is the integer bit
  uint16_t signExponent;  // bit 15 the sign, bits 0-14 the biased exponent

  SoftExtended() = default;
  SoftExtended(double v);  // exact
  SoftExtended(int v) : SoftExtended(static_cast<long long>(v)) {}
  SoftExtended(long v) : SoftExtended(static_cast<long long>(v)) {}
  SoftExtended(long long v);  // exact
  // Rounded once from the 64-bit significand, as a store to memory rounds.
  explicit operator double() const;
  explicit operator float() const;
  // Towards zero; NaN and values outside the range give INT64_MIN.
  explicit operator long long() const;
  explicit operator long() const { return static_cast<long>(static_cast<long long>(*this)); }

  SoftExtended& operator+=(SoftExtended b);
  SoftExtended& operator-=(SoftExtended b);
  SoftExtended& operator*=(SoftExtended b);
  SoftExtended& operator/=(SoftExtended b);
};

SoftExtended softAdd(SoftExtended a, SoftExtended b);
SoftExtended softSub(SoftExtended a, SoftExtended b);
SoftExtended softMul(SoftExtended a, SoftExtended b);
SoftExtended softDiv(SoftExtended a, SoftExtended b);
// False when either is NaN; -0 equals +0.
bool softLess(SoftExtended a, SoftExtended b);
bool softEqual(SoftExtended a, SoftExtended b);

inline SoftExtended operator+(SoftExtended a, SoftExtended b) {
  return softAdd(a, b);
}
inline SoftExtended operator-(SoftExtended a, SoftExtended b) {
  return softSub(a, b);
}
inline SoftExtended operator*(SoftExtended a, SoftExtended b) {
  return softMul(a, b);
}
inline SoftExtended operator/(SoftExtended a, SoftExtended b) {
  return softDiv(a, b);
}
inline SoftExtended operator-(SoftExtended a) {
  a.signExponent ^= 0x8000;
  return a;
}
inline bool operator<(SoftExtended a, SoftExtended b) {
  return softLess(a, b);
}
inline bool operator>(SoftExtended a, SoftExtended b) {
  return softLess(b, a);
}
inline bool operator<=(SoftExtended a, SoftExtended b) {
  return softLess(a, b) || softEqual(a, b);
}
inline bool operator>=(SoftExtended a, SoftExtended b) {
  return softLess(b, a) || softEqual(a, b);
}
inline bool operator==(SoftExtended a, SoftExtended b) {
  return softEqual(a, b);
}
inline bool operator!=(SoftExtended a, SoftExtended b) {
  return !softEqual(a, b);
}

inline SoftExtended& SoftExtended::operator+=(SoftExtended b) {
  return *this = *this + b;
}
inline SoftExtended& SoftExtended::operator-=(SoftExtended b) {
  return *this = *this - b;
}
inline SoftExtended& SoftExtended::operator*=(SoftExtended b) {
  return *this = *this * b;
}
inline SoftExtended& SoftExtended::operator/=(SoftExtended b) {
  return *this = *this / b;
}

inline SoftExtended softAbs(SoftExtended a) {
  a.signExponent &= 0x7fff;
  return a;
}
SoftExtended softFloor(SoftExtended a);
// To the nearest whole number, ties to even.
SoftExtended softNearbyInt(SoftExtended a);
// a * 2^n, rounded where the result is subnormal.
SoftExtended softLdexp(SoftExtended a, int n);
bool softIsNan(SoftExtended a);

// The five rounded operations on doubles of extended_arithmetic.h, each
// operation in 64-bit precision, then one rounding to double. These work
// on the whole model; the inline versions below take them only where an
// operand or the result is not an ordinary double.
double softMulAddGeneral(double x, double r, double c);  // x*r + c
double softAddGeneral(double a, double b);
double softSubGeneral(double a, double b);
double softMulGeneral(double a, double b);
double softDivGeneral(double a, double b);

// ---------------------------------------------------------------------------
// Fast paths for ordinary doubles. A product is formed exactly in a 128-bit
// integer and rounded to 64 bits there. A sum is formed with double
// arithmetic: the rounded double sum y and its exact error (the two-sum of
// Knuth) tell how far the exact sum lies from y. The 64-bit rounding can
// only change the double result when it lands on a midpoint between two
// doubles, that is when the exact sum lies within half a unit of the 64-bit
// grid of such a midpoint; everywhere else the result is y. The rare cases
// near a midpoint, and results outside the ordinary range, go to the
// general model. These paths need double arithmetic rounded to nearest
// without contraction into fused multiply-adds (-ffp-contract=off).

namespace soft_extended_fast {

using Wide = unsigned __int128;

constexpr uint64_t FRACTION_MASK = (uint64_t{1} << 52) - 1;
constexpr uint64_t HIDDEN_BIT = uint64_t{1} << 52;
constexpr uint64_t SIGN_MASK = uint64_t{1} << 63;

// Neither zero, subnormal, infinite nor NaN.
inline bool isNormal(uint64_t bits) {
  return ((bits >> 52) & 0x7ff) - 1 < 0x7fe;
}
inline uint64_t significandOf(uint64_t bits) {
  return (bits & FRACTION_MASK) | HIDDEN_BIT;
}
inline int exponentOf(uint64_t bits) {
  return static_cast<int>((bits >> 52) & 0x7ff) - 1023;
}
inline bool isNegative(uint64_t bits) {
  return (bits >> 63) != 0;
}

// The rounding of a significand m with the bits below it in `rest` (the
// first of them at bit 63): 1 when m must go up to the nearest even. No
// branches: which way a rounding goes is not predictable.
inline uint64_t roundUp(uint64_t m, uint64_t rest) {
  return (rest >> 63) & (static_cast<uint64_t>((rest << 1) != 0) | (m & 1));
}

// m * 2^(exponent - 63), bit 63 of m set, rounded to double. False when the
// double would be subnormal (or zero) or the exponent is beyond the range.
inline bool roundToDouble(bool negative, int exponent, uint64_t m, double& out) {
  int biased = exponent + 1023;
  if (static_cast<unsigned>(biased - 1) >= 2046u) return false;
  uint64_t kept = m >> 11;
  kept += roundUp(kept, m << 53);
  // A carry out of the 53 bits moves into the exponent field, up to
  // infinity.
  uint64_t bits = (static_cast<uint64_t>(biased) << 52) + (kept - HIDDEN_BIT);
  out = bitCast<double>(bits | (static_cast<uint64_t>(negative) << 63));
  return true;
}

// The product of two normal doubles rounded to 64 bits: its leading bit is
// bit 104 or 105 of the exact product, so the cut lies at bit 41 or 42.
inline uint64_t productTo64(uint64_t x, uint64_t y, int& exponent) {
  Wide p = static_cast<Wide>(significandOf(x)) * significandOf(y);
  uint64_t high = static_cast<uint64_t>(p >> 64);
  uint64_t low = static_cast<uint64_t>(p);
  int carry = static_cast<int>(high >> 41);
  exponent = exponentOf(x) + exponentOf(y) + carry;
  uint64_t m = (high << (23 - carry)) | (low >> (41 + carry));
  uint64_t rest = low << (23 - carry);
  m += roundUp(m, rest);
  if (m == 0) {
    m = uint64_t{1} << 63;
    ++exponent;
  }
  return m;
}

// The exact error of the rounded sum y = a + b: a + b = y + error. T is
// double or a vector of doubles.
template <typename T>
inline T sumError(T a, T b, T y) {
  T bPart = y - a;
  return (a - (y - bPart)) + (b - bPart);
}

// y is the double an x87 unit stores for an exact value y + d (d rounded
// by at most a relative 2^-53, exact where dExact is set): d lies within
// half a unit of y's last place, away from the midpoints by more than the
// 64-bit grid allows, or d is exactly half a unit, where the value lies on
// the 64-bit grid and both roundings tie to the same even neighbour. Also y
// is normal, at least 2^-958 (so that d is small against y's unit even when
// d is subnormal), and no power of two (where the spacing below y halves).
inline bool isStoredSum(double y, double d, bool dExact) {
  uint64_t yBits = bitCast<uint64_t>(y);
  uint64_t biased = (yBits >> 52) & 0x7ff;
  // 1023 * 2^(e - 63): just under half a unit of y's last place, less two
  // units of the 64-bit grid. Meaningful for y at least 2^-958 only, where
  // the subtraction cannot wrap.
  uint64_t limit = ((biased - 54) << 52) | 0x000ff80000000000;
  uint64_t halfUnit = (biased - 53) << 52;
  uint64_t distance = bitCast<uint64_t>(d) & ~SIGN_MASK;  // NaN: above every limit
  bool near = (distance < limit) | ((distance == halfUnit) & dExact);
  return (biased - 65 < 2047 - 65) & ((yBits & FRACTION_MASK) != 0) & near;
}

// The common case of isStoredSum, decided with three floating-point
// operations: y + d lies inside y's rounding interval by more than 1/256 of
// its half width (in units of the 64-bit grid: by more than 4 of the 1024
// units), on either side, the finer one below a power of two included, so
// that rounding y + d first to 64 bits cannot reach the midpoint. False
// also for y below 2^-958, infinite or NaN; isStoredSum then decides.
inline bool isClearlyStoredSum(double y, double d) {
  return (y + d * (1.0 + 0x1p-8) == y) & (__builtin_fabs(y) >= 0x1p-958);
}

}  // namespace soft_extended_fast

inline double softMulToDouble(double a, double b) {
  using namespace soft_extended_fast;
  uint64_t x = bitCast<uint64_t>(a);
  uint64_t y = bitCast<uint64_t>(b);
  if (isNormal(x) && isNormal(y)) {
    int exponent;
    uint64_t m = productTo64(x, y, exponent);
    double out;
    if (roundToDouble(isNegative(x ^ y), exponent, m, out)) return out;
  }
  return softMulGeneral(a, b);
}

// Whether the target has a fused multiply-add instruction, as the compiler's
// flags tell: ARM64 always, x86-64 with -mfma or a -march that has it. A
// fused multiply-add in software would be far slower than the integer path.
#if defined(__FMA__) || defined(__ARM_FEATURE_FMA)
#define POLYVISTA_SOFT_EXTENDED_FMA 1
#endif

namespace soft_extended_fast {

// The exact error of high, the product x*r rounded to double: x*r = high +
// error. False where the integer path cannot form it; high (its bits
// highBits) must be normal, no power of two and at least 2^-916, so that
// the error is a normal double.
inline bool productError(double x, double r, uint64_t highBits, double& error) {
#ifdef POLYVISTA_SOFT_EXTENDED_FMA
  (void)highBits;
  error = __builtin_fma(x, r, -bitCast<double>(highBits));
  return true;
#else
  // The significands' product is exact in 128 bits; its part below high
  // lies within half a unit of high's last place, so the low 64 bits of
  // the product and of high's significand, shifted to the same units (by
  // 52 or 53 bits), give it exactly.
  uint64_t xb = bitCast<uint64_t>(x);
  uint64_t rb = bitCast<uint64_t>(r);
  int shift = (exponentOf(highBits) - exponentOf(xb) - exponentOf(rb) + 52) & 63;
  uint64_t units = significandOf(xb) * significandOf(rb) - (significandOf(highBits) << shift);
  // One unit is 2^(ex + er - 104), with the sign of the product.
  uint64_t unitBits =
      ((xb ^ rb) & SIGN_MASK) | ((((xb >> 52) & 0x7ff) + ((rb >> 52) & 0x7ff) - 1127) << 52);
  error = static_cast<double>(static_cast<int64_t>(units)) * bitCast<double>(unitBits);
  return isNormal(xb) && isNormal(rb);
#endif
}

}  // namespace soft_extended_fast

// The product rounded to 64 bits is split exactly into two doubles: high,
// the product rounded to double by the floating-point unit, and low, the
// difference to the 64-bit rounding, at most one unit of high's last place:
// the exact error of high rounded to the 64-bit grid of high's binade (to
// nearest even, by adding and taking away 1.5 * 2^63 units of that grid).
// The sum (high + c) + low is then formed in two rounded steps: the first
// with its exact error t, the second with t folded into low. When t is not
// 0, high + c was no cancellation, so t + low stays below three units of the
// sum's last place and its rounding error below 2^-50 units of y's: far
// inside the margin of isStoredSum.
inline double softMulAddToDouble(double x, double r, double c) {
  using namespace soft_extended_fast;
  double high = x * r;
  uint64_t highBits = bitCast<uint64_t>(high);
  uint64_t biased = (highBits >> 52) & 0x7ff;
  double error;
  bool exact = productError(x, r, highBits, error);
  // high at least 2^-916, finite and no power of two: then the exact product
  // lies in high's binade and the grid's unit, 2^(eh - 63), is normal.
  if (exact & (biased - 107 < 2047 - 107) & ((highBits & FRACTION_MASK) != 0)) {
    double magic = bitCast<double>(((biased - 11) << 52) | (uint64_t{1} << 51));
    double low = (error + magic) - magic;
    double s = high + c;
    double t = sumError(high, c, s);
    double w = t + low;
    double y = s + w;
    double d = sumError(s, w, y);
    if (isClearlyStoredSum(y, d) || isStoredSum(y, d, t == 0.0)) return y;
  }
  return softMulAddGeneral(x, r, c);
}

// a + b, or a - b with negate set.
inline double softAddOrSubToDouble(double a, double b, bool negate) {
  using namespace soft_extended_fast;
  double addend = negate ? -b : b;
  double y = a + addend;
  double d = sumError(a, addend, y);
  if (isClearlyStoredSum(y, d) || isStoredSum(y, d, true)) return y;
  return negate ? softSubGeneral(a, b) : softAddGeneral(a, b);
}

inline double softAddToDouble(double a, double b) {
  return softAddOrSubToDouble(a, b, false);
}
inline double softSubToDouble(double a, double b) {
  return softAddOrSubToDouble(a, b, true);
}

// The double quotient q is the result unless the exact quotient lies within
// half a unit of the 64-bit grid of a midpoint between doubles, where the
// two roundings could tie differently. The remainder a - q b, exact in 128
// bits, tells how far from q the exact quotient lies.
inline double softDivToDouble(double a, double b) {
  using namespace soft_extended_fast;
  uint64_t x = bitCast<uint64_t>(a);
  uint64_t y = bitCast<uint64_t>(b);
  double q = a / b;
  uint64_t z = bitCast<uint64_t>(q);
  if (isNormal(x) && isNormal(y) && isNormal(z)) {
    // In units of q's last place, a - q b = remainder * 2^(eq + eb - 104)
    // and (exact - q) / ulp(q) = remainder / mb. |remainder| <= mb / 2, so
    // the low 64 bits of each term give it exactly.
    int shift = exponentOf(x) - exponentOf(z) - exponentOf(y) + 52;  // 52 or 53
    int64_t remainder =
        static_cast<int64_t>((significandOf(x) << shift) - significandOf(z) * significandOf(y));
    uint64_t distance = static_cast<uint64_t>(remainder < 0 ? -remainder : remainder);
    // Safe when |remainder| / mb < 1/2 - 2^-12; below a power of two the
    // grids are twice as fine, and there half of that.
    int finer = remainder < 0 && (z & FRACTION_MASK) == 0;
    if ((distance << 12) < (significandOf(y) * 2047) >> finer) return q;
  }
  return softDivGeneral(a, b);
}
