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
#include <utility>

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
// Fast paths for normal doubles: the exact intermediate in a 128-bit
// integer, rounded to 64 bits and from there to 53 with shifts and masks.

namespace soft_extended_fast {

using Wide = unsigned __int128;

constexpr uint64_t FRACTION_MASK = (uint64_t{1} << 52) - 1;
constexpr uint64_t HIDDEN_BIT = uint64_t{1} << 52;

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

inline int leadingZeros(Wide v) {
  uint64_t high = static_cast<uint64_t>(v >> 64);
  return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<uint64_t>(v));
}

// The rounding of a significand m with the bits below it in `rest` (the
// first of them at bit 63): 1 when m must go up to the nearest even. No
// branches: which way a rounding goes is not predictable.
inline uint64_t roundUp(uint64_t m, uint64_t rest) {
  return (rest >> 63) & (static_cast<uint64_t>((rest << 1) != 0) | (m & 1));
}

// Rounds n * 2^(exponent - 127), bit 127 of n set, to nearest even at 64
// bits. Returns the significand (bit 63 set) and adjusts exponent on a carry.
inline uint64_t roundTo64(Wide n, int& exponent) {
  uint64_t high = static_cast<uint64_t>(n >> 64);
  high += roundUp(high, static_cast<uint64_t>(n));
  if (high == 0) {
    high = uint64_t{1} << 63;
    ++exponent;
  }
  return high;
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

// a + b of two 64-bit significands (bit 63 set), rounded to 64 bits and
// then to double; false where the general model must decide.
inline bool addToDouble(bool aNegative, int aExponent, uint64_t a, bool bNegative, int bExponent,
                        uint64_t b, double& out) {
  if (aExponent < bExponent || (aExponent == bExponent && a < b)) {
    std::swap(aNegative, bNegative);
    std::swap(aExponent, bExponent);
    std::swap(a, b);
  }
  int distance = aExponent - bExponent;
  // The larger one from bit 126 down; 63 free bits below keep b exact up
  // to that distance, beyond it the lost bits become a sticky bit 0.
  Wide big = static_cast<Wide>(a) << 63;
  Wide small = static_cast<Wide>(b) << 63;
  if (distance > 63) {
    bool lost = distance >= 127 || (small << (128 - distance)) != 0;
    small = (distance >= 127 ? 0 : small >> distance) | static_cast<Wide>(lost);
  } else {
    small >>= distance;
  }
  Wide sum = aNegative == bNegative ? big + small : big - small;
  if (sum == 0) {
    out = 0.0;
    return true;
  }
  int shift = leadingZeros(sum);
  int exponent = aExponent + 1 - shift;
  uint64_t m = roundTo64(sum << shift, exponent);
  return roundToDouble(aNegative, exponent, m, out);
}

// The product of two normal doubles rounded to 64 bits: its leading bit is
// bit 104 or 105 of the exact product, so the cut lies at bit 41 or 42.
inline uint64_t productTo64(uint64_t x, uint64_t y, int& exponent) {
  Wide p = static_cast<Wide>(significandOf(x)) * significandOf(y);
  int carry = static_cast<int>(p >> 105);
  exponent = exponentOf(x) + exponentOf(y) + carry;
  uint64_t m = static_cast<uint64_t>(p >> (41 + carry));
  uint64_t rest = static_cast<uint64_t>(p) << (23 - carry);
  m += roundUp(m, rest);
  if (m == 0) {
    m = uint64_t{1} << 63;
    ++exponent;
  }
  return m;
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

inline double softMulAddToDouble(double x, double r, double c) {
  using namespace soft_extended_fast;
  uint64_t xb = bitCast<uint64_t>(x);
  uint64_t rb = bitCast<uint64_t>(r);
  uint64_t cb = bitCast<uint64_t>(c);
  if (isNormal(xb) && isNormal(rb)) {
    int exponent;
    uint64_t m = productTo64(xb, rb, exponent);
    double out;
    if (isNormal(cb)) {
      if (addToDouble(isNegative(xb ^ rb), exponent, m, isNegative(cb), exponentOf(cb),
                      significandOf(cb) << 11, out)) {
        return out;
      }
    } else if ((cb << 1) == 0) {  // +-0 leaves the non-zero product alone
      if (roundToDouble(isNegative(xb ^ rb), exponent, m, out)) return out;
    }
  }
  return softMulAddGeneral(x, r, c);
}

// a + b, or a - b with negate set.
inline double softAddOrSubToDouble(double a, double b, bool negate) {
  using namespace soft_extended_fast;
  uint64_t x = bitCast<uint64_t>(a);
  uint64_t y = bitCast<uint64_t>(b);
  if (isNormal(x) && isNormal(y)) {
    double out;
    if (addToDouble(isNegative(x), exponentOf(x), significandOf(x) << 11, isNegative(y) != negate,
                    exponentOf(y), significandOf(y) << 11, out)) {
      return out;
    }
  }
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
