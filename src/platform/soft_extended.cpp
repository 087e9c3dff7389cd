// The integer model of the x87 extended format: unpacking into sign,
// exponent and significand, the one rounding of an exact intermediate to 64
// bits (and from there to double or float), and the operations on top.
#include "platform/soft_extended.h"

#include <bit>
#include <cstring>
#include <utility>

namespace {

using u128 = unsigned __int128;

constexpr int EXPONENT_BIAS = 16383;
constexpr uint16_t EXPONENT_MASK = 0x7fff;
constexpr uint16_t SIGN_BIT = 0x8000;
constexpr uint64_t INTEGER_BIT = uint64_t{1} << 63;
constexpr uint64_t QUIET_BIT = uint64_t{1} << 62;
constexpr int MIN_NORMAL_EXPONENT = 1 - EXPONENT_BIAS;  // -16382

SoftExtended makeExtended(bool negative, uint16_t biasedExponent, uint64_t significand) {
  SoftExtended r;
  r.significand = significand;
  r.signExponent = static_cast<uint16_t>((negative ? SIGN_BIT : 0) | biasedExponent);
  return r;
}

// The default NaN of an invalid operation ("real indefinite").
SoftExtended indefinite() {
  return makeExtended(true, EXPONENT_MASK, INTEGER_BIT | QUIET_BIT);
}
SoftExtended infinity(bool negative) {
  return makeExtended(negative, EXPONENT_MASK, INTEGER_BIT);
}
SoftExtended zero(bool negative) {
  return makeExtended(negative, 0, 0);
}

bool isNegative(SoftExtended a) {
  return (a.signExponent & SIGN_BIT) != 0;
}
int biased(SoftExtended a) {
  return a.signExponent & EXPONENT_MASK;
}
bool isSpecial(SoftExtended a) {
  return biased(a) == EXPONENT_MASK;
}  // infinity or NaN
bool isNan(SoftExtended a) {
  return isSpecial(a) && (a.significand & ~INTEGER_BIT) != 0;
}
bool isZero(SoftExtended a) {
  return biased(a) == 0 && a.significand == 0;
}

// A finite non-zero value as significand * 2^(exponent - 63), the
// significand normalised (bit 63 set); subnormals get exponents below the
// normal range.
struct Unpacked {
  bool negative;
  int exponent;
  uint64_t significand;
};

Unpacked unpack(SoftExtended a) {
  Unpacked u{isNegative(a), biased(a) - EXPONENT_BIAS, a.significand};
  if (biased(a) == 0) u.exponent = MIN_NORMAL_EXPONENT;
  int shift = std::countl_zero(u.significand);
  u.significand <<= shift;
  u.exponent -= shift;
  return u;
}

int leadingZeros(u128 v) {
  uint64_t high = static_cast<uint64_t>(v >> 64);
  return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<uint64_t>(v));
}

// v >> shift with every bit shifted out ORed into bit 0.
u128 shiftRightSticky(u128 v, int shift) {
  if (shift <= 0) return v;
  if (shift >= 128) return v != 0 ? 1 : 0;
  u128 lost = v << (128 - shift);
  return (v >> shift) | (lost != 0 ? 1 : 0);
}

// Rounds the exact value n * 2^(exponent - 127), n with bit 127 set (any
// lower bit may stand for further non-zero bits), to the extended format.
SoftExtended roundToExtended(bool negative, int exponent, u128 n) {
  int biasedExponent = exponent + EXPONENT_BIAS;
  if (biasedExponent <= 0) {
    // Subnormal: the significand keeps the bits at and above 2^-16445.
    n = shiftRightSticky(n, 1 - biasedExponent);
    biasedExponent = 0;
  }
  uint64_t high = static_cast<uint64_t>(n >> 64);
  uint64_t low = static_cast<uint64_t>(n);
  // Without a branch: which way a rounding goes is not predictable.
  uint64_t up = (low >> 63) & (static_cast<uint64_t>((low << 1) != 0) | (high & 1));
  high += up;
  if (up != 0 && high == 0) {  // carried out of the significand
    high = INTEGER_BIT;
    ++biasedExponent;
  } else if (biasedExponent == 0 && (high & INTEGER_BIT) != 0) {
    biasedExponent = 1;  // a subnormal rounded up to the smallest normal number
  }
  if (biasedExponent >= EXPONENT_MASK) return infinity(negative);
  return makeExtended(negative, static_cast<uint16_t>(biasedExponent), high);
}

// A binary interchange format: `precision` significand bits (the leading
// one included), `exponentBits` bits of biased exponent.
struct BinaryFormat {
  int precision;
  int exponentBits;
  int maxExponent;
};

constexpr BinaryFormat DOUBLE_FORMAT = {53, 11, 1023};
constexpr BinaryFormat FLOAT_FORMAT = {24, 8, 127};

// The bit pattern of the extended value a rounded once to the format.
uint64_t roundToBinary(SoftExtended a, BinaryFormat format) {
  const int fractionBits = format.precision - 1;
  const int minExponent = 1 - format.maxExponent;
  const uint64_t signBit = uint64_t{isNegative(a)} << (fractionBits + format.exponentBits);
  const uint64_t infinityPattern = ((uint64_t{1} << format.exponentBits) - 1) << fractionBits;
  if (isSpecial(a)) {
    return signBit | infinityPattern | ((a.significand & ~INTEGER_BIT) >> (64 - format.precision));
  }
  if (isZero(a)) return signBit;
  Unpacked u = unpack(a);
  if (u.exponent > format.maxExponent) return signBit | infinityPattern;
  // Bits of the significand to drop (at least 11); more below the normal
  // range.
  int drop = 64 - format.precision;
  if (u.exponent < minExponent) drop += minExponent - u.exponent;
  uint64_t kept = 0;
  bool half = false;
  bool rest = false;
  if (drop < 64) {
    kept = u.significand >> drop;
    half = ((u.significand >> (drop - 1)) & 1) != 0;
    rest = (u.significand << (65 - drop)) != 0;
  } else if (drop == 64) {
    half = true;  // the integer bit
    rest = (u.significand << 1) != 0;
  }
  if (half && (rest || (kept & 1) != 0)) ++kept;
  uint64_t pattern = kept;  // a subnormal, or the smallest normal after a carry
  if (u.exponent >= minExponent) {
    // A carry out of the significand moves into the exponent field.
    uint64_t biasedExponent = static_cast<uint64_t>(u.exponent + format.maxExponent);
    pattern = (biasedExponent << fractionBits) + (kept - (uint64_t{1} << fractionBits));
  }
  if (pattern >= infinityPattern) pattern = infinityPattern;
  return signBit | pattern;
}

// The NaN an operation with NaN operands gives: the quiet form of the NaN
// operand; of two NaNs the one with the larger significand, the positive
// one on a tie.
SoftExtended quiet(SoftExtended a) {
  a.significand |= QUIET_BIT;
  return a;
}

SoftExtended propagateNan(SoftExtended a, SoftExtended b) {
  if (!isNan(b)) return quiet(a);
  if (!isNan(a)) return quiet(b);
  a = quiet(a);
  b = quiet(b);
  if (a.significand != b.significand) return a.significand > b.significand ? a : b;
  return isNegative(a) ? b : a;
}

// Finite and not zero: a sum or product of two such values needs no
// special case.
bool isOrdinary(SoftExtended a) {
  return biased(a) != EXPONENT_MASK && a.significand != 0;
}

SoftExtended addOrdinary(SoftExtended a, SoftExtended b, bool bNegative) {
  Unpacked x = unpack(a);
  Unpacked y = unpack(b);
  y.negative = bNegative;
  if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand)) {
    Unpacked t = x;
    x = y;
    y = t;
  }
  // x is the larger magnitude: its leading bit at 126, one bit of room above.
  u128 big = static_cast<u128>(x.significand) << 63;
  u128 small = shiftRightSticky(static_cast<u128>(y.significand) << 63, x.exponent - y.exponent);
  u128 sum = x.negative == y.negative ? big + small : big - small;
  if (sum == 0) return zero(false);
  int shift = leadingZeros(sum);
  return roundToExtended(x.negative, x.exponent + 1 - shift, sum << shift);
}

// Normal: the exponent neither 0 nor the largest, the integer bit set.
bool isNormal(SoftExtended a) {
  return static_cast<unsigned>(biased(a) - 1) < EXPONENT_MASK - 1u &&
         (a.significand & INTEGER_BIT) != 0;
}

// n * 2^(biasedExponent - EXPONENT_BIAS - 127), bit 127 of n set, rounded
// to 64 bits where the result is normal; false elsewhere.
bool roundNormal(bool negative, int biasedExponent, u128 n, SoftExtended& out) {
  uint64_t high = static_cast<uint64_t>(n >> 64);
  uint64_t low = static_cast<uint64_t>(n);
  high += (low >> 63) & (static_cast<uint64_t>((low << 1) != 0) | (high & 1));
  if (high == 0) {
    high = INTEGER_BIT;
    ++biasedExponent;
  }
  if (static_cast<unsigned>(biasedExponent - 1) >= EXPONENT_MASK - 1u) return false;
  out = makeExtended(negative, static_cast<uint16_t>(biasedExponent), high);
  return true;
}

// The sum of two normal values whose exponents differ by less than 64, so
// that the smaller one fits exactly below the larger in 128 bits; false
// where the general model must decide (a zero or an unusual result).
bool addNormal(SoftExtended a, SoftExtended b, bool bNegative, SoftExtended& out) {
  bool aNegative = isNegative(a);
  if (biased(a) < biased(b) || (biased(a) == biased(b) && a.significand < b.significand)) {
    std::swap(a, b);
    std::swap(aNegative, bNegative);
  }
  int distance = biased(a) - biased(b);
  if (distance > 63) return false;
  u128 big = static_cast<u128>(a.significand) << 63;
  u128 small = (static_cast<u128>(b.significand) << 63) >> distance;
  u128 sum = aNegative == bNegative ? big + small : big - small;
  if (sum == 0) return false;
  int shift = leadingZeros(sum);
  return roundNormal(aNegative, biased(a) + 1 - shift, sum << shift, out);
}

SoftExtended addMagnitudes(SoftExtended a, SoftExtended b, bool subtract) {
  bool bNegative = isNegative(b) != subtract;
  SoftExtended out;
  if (isNormal(a) && isNormal(b) && addNormal(a, b, bNegative, out)) return out;
  if (isOrdinary(a) && isOrdinary(b)) return addOrdinary(a, b, bNegative);
  if (isNan(a) || isNan(b)) return propagateNan(a, b);
  if (isSpecial(a)) {
    if (isSpecial(b) && isNegative(a) != bNegative) return indefinite();
    return a;
  }
  if (isSpecial(b)) return infinity(bNegative);
  if (isZero(b)) {
    if (isZero(a)) return zero(isNegative(a) && bNegative);
    return a;
  }
  if (isZero(a)) return makeExtended(bNegative, static_cast<uint16_t>(biased(b)), b.significand);
  return addOrdinary(a, b, bNegative);
}

}  // namespace

SoftExtended::SoftExtended(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  bool negative = (bits >> 63) != 0;
  int exponent = static_cast<int>((bits >> 52) & 0x7ff);
  uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  if (exponent == 0x7ff) {
    // A signalling NaN is made quiet on the way in.
    uint64_t nanBits = fraction != 0 ? QUIET_BIT : 0;
    *this = makeExtended(negative, EXPONENT_MASK, INTEGER_BIT | nanBits | (fraction << 11));
    return;
  }
  if (exponent == 0) {
    if (fraction == 0) {
      *this = zero(negative);
      return;
    }
    int shift = std::countl_zero(fraction);
    *this = makeExtended(negative, static_cast<uint16_t>(-1011 - shift + EXPONENT_BIAS),
                         fraction << shift);
    return;
  }
  *this = makeExtended(negative, static_cast<uint16_t>(exponent - 1023 + EXPONENT_BIAS),
                       INTEGER_BIT | (fraction << 11));
}

SoftExtended::SoftExtended(long long v) {
  if (v == 0) {
    *this = zero(false);
    return;
  }
  bool negative = v < 0;
  uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  int shift = std::countl_zero(magnitude);
  *this =
      makeExtended(negative, static_cast<uint16_t>(63 - shift + EXPONENT_BIAS), magnitude << shift);
}

SoftExtended::operator double() const {
  uint64_t bits = roundToBinary(*this, DOUBLE_FORMAT);
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

SoftExtended::operator float() const {
  uint32_t bits = static_cast<uint32_t>(roundToBinary(*this, FLOAT_FORMAT));
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

SoftExtended::operator long long() const {
  if (isSpecial(*this)) return INT64_MIN;
  if (isZero(*this)) return 0;
  Unpacked u = unpack(*this);
  if (u.exponent < 0) return 0;
  if (u.exponent > 62) return INT64_MIN;  // also -2^63 itself
  uint64_t magnitude = u.significand >> (63 - u.exponent);
  return u.negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
}

SoftExtended softAdd(SoftExtended a, SoftExtended b) {
  return addMagnitudes(a, b, false);
}
SoftExtended softSub(SoftExtended a, SoftExtended b) {
  return addMagnitudes(a, b, true);
}

SoftExtended softMul(SoftExtended a, SoftExtended b) {
  bool negative = isNegative(a) != isNegative(b);
  if (isNormal(a) && isNormal(b)) {
    // The product's leading bit is bit 127 or 126.
    u128 product = static_cast<u128>(a.significand) * b.significand;
    int top = static_cast<int>(product >> 127);
    SoftExtended out;
    if (roundNormal(negative, biased(a) + biased(b) - EXPONENT_BIAS + top, product << (1 - top),
                    out)) {
      return out;
    }
  }
  if (!isOrdinary(a) || !isOrdinary(b)) {
    if (isNan(a) || isNan(b)) return propagateNan(a, b);
    if (isSpecial(a) || isSpecial(b)) {
      if (isZero(a) || isZero(b)) return indefinite();
      return infinity(negative);
    }
    return zero(negative);
  }
  Unpacked x = unpack(a);
  Unpacked y = unpack(b);
  u128 product = static_cast<u128>(x.significand) * y.significand;
  int shift = leadingZeros(product);  // 0 or 1
  return roundToExtended(negative, x.exponent + y.exponent + 1 - shift, product << shift);
}

SoftExtended softDiv(SoftExtended a, SoftExtended b) {
  bool negative = isNegative(a) != isNegative(b);
  if (isNan(a) || isNan(b)) return propagateNan(a, b);
  if (isSpecial(a)) return isSpecial(b) ? indefinite() : infinity(negative);
  if (isSpecial(b)) return zero(negative);
  if (isZero(b)) return isZero(a) ? indefinite() : infinity(negative);
  if (isZero(a)) return zero(negative);
  Unpacked x = unpack(a);
  Unpacked y = unpack(b);
  // The quotient's 64 or 65 leading bits, then from the remainder the bit
  // after them and whether anything follows.
  u128 numerator = static_cast<u128>(x.significand) << 64;
  u128 quotient = numerator / y.significand;
  u128 twiceRemainder = (numerator - quotient * y.significand) << 1;
  u128 tail = twiceRemainder >= y.significand ? 2 : 0;
  if (twiceRemainder != 0 && twiceRemainder != y.significand) tail |= 1;
  u128 n = (quotient << 2) | tail;
  int shift = leadingZeros(n);
  // a / b = n * 2^(x.exponent - y.exponent - 66)
  return roundToExtended(negative, x.exponent - y.exponent + 61 - shift, n << shift);
}

bool softLess(SoftExtended a, SoftExtended b) {
  if (isNan(a) || isNan(b)) return false;
  if (isZero(a) && isZero(b)) return false;
  bool aNegative = isNegative(a) && !isZero(a);
  bool bNegative = isNegative(b) && !isZero(b);
  if (aNegative != bNegative) return aNegative;
  bool magnitudeLess =
      biased(a) != biased(b) ? biased(a) < biased(b) : a.significand < b.significand;
  bool magnitudeEqual = biased(a) == biased(b) && a.significand == b.significand;
  if (magnitudeEqual) return false;
  return aNegative ? !magnitudeLess : magnitudeLess;
}

bool softEqual(SoftExtended a, SoftExtended b) {
  if (isNan(a) || isNan(b)) return false;
  if (isZero(a) && isZero(b)) return true;
  return a.signExponent == b.signExponent && a.significand == b.significand;
}

bool softIsNan(SoftExtended a) {
  return isNan(a);
}

namespace {

// Keeps the whole part of a (|a| >= 1, finite): clears the fraction bits and
// says whether any was set, and whether the first of them was.
struct WholePart {
  SoftExtended whole;
  bool fraction;
  bool half;   // the fraction is at least 1/2
  bool above;  // the fraction exceeds 1/2
};

WholePart splitWhole(SoftExtended a) {
  int exponent = biased(a) - EXPONENT_BIAS;
  WholePart p{a, false, false, false};
  if (exponent >= 63) return p;
  uint64_t fractionMask = ~uint64_t{0} >> (exponent + 1);
  uint64_t halfBit = uint64_t{1} << (62 - exponent);
  uint64_t fraction = a.significand & fractionMask;
  p.whole.significand = a.significand & ~fractionMask;
  p.fraction = fraction != 0;
  p.half = (fraction & halfBit) != 0;
  p.above = (fraction & ~halfBit) != 0 && p.half;
  return p;
}

// |whole| + 1 with the sign of whole (whole a whole number, |whole| >= 1).
SoftExtended awayByOne(SoftExtended whole) {
  SoftExtended one = makeExtended(isNegative(whole), EXPONENT_BIAS, INTEGER_BIT);
  return softAdd(whole, one);
}

bool isOdd(SoftExtended whole) {
  int exponent = biased(whole) - EXPONENT_BIAS;
  if (exponent > 63) return false;
  return ((whole.significand >> (63 - exponent)) & 1) != 0;
}

}  // namespace

SoftExtended softFloor(SoftExtended a) {
  if (isSpecial(a) || isZero(a)) return isNan(a) ? quiet(a) : a;
  if (biased(a) < EXPONENT_BIAS) {  // |a| < 1
    return isNegative(a) ? makeExtended(true, EXPONENT_BIAS, INTEGER_BIT) : zero(false);
  }
  WholePart p = splitWhole(a);
  return p.fraction && isNegative(a) ? awayByOne(p.whole) : p.whole;
}

SoftExtended softNearbyInt(SoftExtended a) {
  if (isSpecial(a) || isZero(a)) return isNan(a) ? quiet(a) : a;
  if (biased(a) < EXPONENT_BIAS - 1) return zero(isNegative(a));  // |a| < 1/2
  if (biased(a) == EXPONENT_BIAS - 1) {                           // 1/2 <= |a| < 1
    bool exactHalf = a.significand == INTEGER_BIT;
    return exactHalf ? zero(isNegative(a))
                     : makeExtended(isNegative(a), EXPONENT_BIAS, INTEGER_BIT);
  }
  WholePart p = splitWhole(a);
  bool up = p.half && (p.above || isOdd(p.whole));
  return up ? awayByOne(p.whole) : p.whole;
}

SoftExtended softLdexp(SoftExtended a, int n) {
  if (isSpecial(a) || isZero(a)) return isNan(a) ? quiet(a) : a;
  Unpacked u = unpack(a);
  // Far beyond either end the result is 0 or infinity; keep the sum in range.
  if (n > 40000) n = 40000;
  if (n < -40000) n = -40000;
  return roundToExtended(u.negative, u.exponent + n, static_cast<u128>(u.significand) << 64);
}

double softMulAddGeneral(double x, double r, double c) {
  return static_cast<double>(softAdd(softMul(x, r), c));
}

double softAddGeneral(double a, double b) {
  return static_cast<double>(softAdd(a, b));
}
double softMulGeneral(double a, double b) {
  return static_cast<double>(softMul(a, b));
}
double softDivGeneral(double a, double b) {
  return static_cast<double>(softDiv(a, b));
}

double softSubGeneral(double a, double b) {
  return static_cast<double>(softSub(a, b));
}
