#include "platform/soft_extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "platform/extended_arithmetic.h"
#include "platform/soft_extended_lanes.h"

namespace {

uint64_t doubleBits(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

double fromBits(uint64_t bits) {
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

uint32_t floatBits(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

std::string hex(uint64_t bits) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%016" PRIx64, bits);
  return text;
}

SoftExtended extendedFromBits(uint16_t signExponent, uint64_t significand) {
  SoftExtended e;
  e.signExponent = signExponent;
  e.significand = significand;
  return e;
}

// ---------------------------------------------------------------------------
// Directed cases with the bits an x87 unit gives.

enum Operation { MUL_ADD, ADD, SUB, MUL, DIV };

struct DoubleCase {
  const char* what;
  Operation operation;
  uint64_t a;
  uint64_t b;
  uint64_t c;  // the addend of MUL_ADD
  uint64_t expected;
};

const uint64_t NEGATIVE_ZERO = 0x8000000000000000;
const uint64_t INFINITE = 0x7ff0000000000000;
const uint64_t DEFAULT_NAN = 0xfff8000000000000;
const uint64_t ONE = 0x3ff0000000000000;

const DoubleCase DOUBLE_CASES[] = {
    // 1 + 2^-53 + 2^-65 rounds to the tie 1 + 2^-53 at 64 bits, then to even.
    {"double rounding down", ADD, ONE, 0x3ca0010000000000, 0, ONE},
    {"tie to even upwards", ADD, 0x3ff0000000000001, 0x3ca0000000000000, 0, 0x3ff0000000000002},
    // DBL_MAX + 2^970 - 2^950 rounds to the overflow threshold, then away.
    {"overflow by double rounding", ADD, 0x7fefffffffffffff, 0x7c8ffffe00000000, 0, INFINITE},
    {"overflow", MUL, 0x7fe0000000000000, 0x4000000000000000, 0, INFINITE},
    {"subnormal tie to even", MUL, 0x0170000000000000, 0x3b58000000000000, 0, 0x0000000000000002},
    {"underflow to zero", MUL, 0x0010000000000000, 0x3c80000000000000, 0, 0},
    {"exact cancellation is +0", SUB, ONE, ONE, 0, 0},
    {"-0 + -0", ADD, NEGATIVE_ZERO, NEGATIVE_ZERO, 0, NEGATIVE_ZERO},
    {"-0 * 5", MUL, NEGATIVE_ZERO, 0x4014000000000000, 0, NEGATIVE_ZERO},
    {"1 / -0", DIV, ONE, NEGATIVE_ZERO, 0, 0xfff0000000000000},
    {"inf - inf", SUB, INFINITE, INFINITE, 0, DEFAULT_NAN},
    {"0 * inf", MUL, 0, INFINITE, 0, DEFAULT_NAN},
    {"0 / 0", DIV, 0, 0, 0, DEFAULT_NAN},
    {"inf * 0 + 1", MUL_ADD, INFINITE, 0, ONE, DEFAULT_NAN},
    {"signalling NaN made quiet", ADD, 0x7ff0000000000001, ONE, 0, 0x7ff8000000000001},
    {"larger payload wins", ADD, 0x7ff8000000000001, 0xfff8000000000002, 0, 0xfff8000000000002},
    {"larger payload wins, other order", MUL, 0xfff8000000000002, 0x7ff8000000000001, 0,
     0xfff8000000000002},
    {"equal payloads: the positive one", DIV, 0xfff8000000000005, 0x7ff8000000000005, 0,
     0x7ff8000000000005},
    {"NaN addend", MUL_ADD, ONE, ONE, 0xfff8000000000003, 0xfff8000000000003},
    // (1 + 2^-30)^2 - 1 keeps the 2^-60 of the product.
    {"cancellation keeps the extended product", MUL_ADD, 0x3ff0000000400000, 0x3ff0000000400000,
     0xbff0000000000000, 0x3e20000000200000},
    {"product rounded to 64 bits before the addend", MUL_ADD, 0x3ff0000000000001,
     0x3ff0000000000001, 0xbff0000000000002, 0},
    // Where the two roundings differ from one correct rounding of x*r + c.
    {"product to a midpoint at 64 bits, then to even", MUL_ADD, 0x3ff89dd881e5de5c,
     0x3fff6d05ca73775b, 0, 0x40082cc7dbb8347a},
    {"tiny addend after the product's rounding", MUL_ADD, 0x3ff44934b0937991, 0x3ff321421d383501,
     0x3c5bfb6ae57c510c, 0x3ff8411961609bd4},
    {"addend of the product's size", MUL_ADD, 0x3ff7ff0cfabafb49, 0x3ff7ce4469316227,
     0xbff720212a4f6eb4, 0x3fe927b7bde901fa},
    // (2 - 2^-51)(1 + 2^-52) = 2 - 2^-103 rounds up to 2 at 64 bits.
    {"product carried to 2, addend to the midpoint below", MUL_ADD, 0x3ffffffffffffffe,
     0x3ff0000000000001, 0xbca0000000000000, 0x4000000000000000},
    {"product carried to 2, addend a little below", MUL_ADD, 0x3ffffffffffffffe, 0x3ff0000000000001,
     0xbc40000000000000, 0x4000000000000000},
    {"product carried to 2 cancels to +0", MUL_ADD, 0x3ffffffffffffffe, 0x3ff0000000000001,
     0xc000000000000000, 0},
    {"exact midpoint ties to even", MUL_ADD, 0x3ff0000000000001, ONE, 0x3ca0000000000000,
     0x3ff0000000000002},
    {"multiply-add to a subnormal", MUL_ADD, 0x0350000000000001, 0x3cb0000000000003,
     0x8000000000000005, 0x000fffffffffffff},
    {"multiply-add overflow", MUL_ADD, 0x7fe0000000000001, 0x3ff8000000000000, 0x7fe0000000000000,
     INFINITE},
    {"infinite addend", MUL_ADD, 0x3ff0000000000001, 0x3ff0000000000001, INFINITE, INFINITE},
    // 1 + 2^-53 + 2^-64 ties at 64 bits to the midpoint 1 + 2^-53, then to 1.
    {"tie at 64 bits, then at 53", ADD, ONE, 0x3ca0020000000000, 0, ONE},
    {"sum to a subnormal", ADD, 0x0010000000000001, 0x8010000000000000, 0, 0x0000000000000001},
};

double softResult(const DoubleCase& c) {
  double a = fromBits(c.a);
  double b = fromBits(c.b);
  switch (c.operation) {
    case MUL_ADD:
      return softMulAddToDouble(a, b, fromBits(c.c));
    case ADD:
      return softAddToDouble(a, b);
    case SUB:
      return softSubToDouble(a, b);
    case MUL:
      return softMulToDouble(a, b);
    case DIV:
      return softDivToDouble(a, b);
  }
  return 0.0;
}

// The operations of the build: the hardware where it has the format.
double buildResult(const DoubleCase& c) {
  double a = fromBits(c.a);
  double b = fromBits(c.b);
  switch (c.operation) {
    case MUL_ADD:
      return extendedMulAdd(a, b, fromBits(c.c));
    case ADD:
      return extendedAdd(a, b);
    case SUB:
      return extendedSub(a, b);
    case MUL:
      return extendedMul(a, b);
    case DIV:
      return extendedDiv(a, b);
  }
  return 0.0;
}

// x[k] * r[k] + c[k] for both lanes through the two-lane path.
void mulAddPair(const double x[2], double r[2], const double c[2]) {
  double xHigh[2];
  double xLow[2];
  for (int k = 0; k < 2; ++k)
    softSplitPosition(x[k], xHigh[k], xLow[k]);
  softMulAddPair(x, xHigh, xLow, r, c);
}

TEST(SoftExtended, RoundedOperationsGiveTheHardwareBits) {
  for (const DoubleCase& c : DOUBLE_CASES) {
    EXPECT_EQ(hex(doubleBits(softResult(c))), hex(c.expected)) << c.what;
    EXPECT_EQ(hex(doubleBits(buildResult(c))), hex(c.expected)) << c.what << " (build's type)";
  }
}

// Each multiply-add case in either lane of the two-lane path, beside an
// ordinary one (the scalar path then takes both) and beside itself.
TEST(SoftExtended, TwoLanesGiveTheHardwareBits) {
  const double ordinary[3] = {1.5, 2.75, 3.0};  // 7.125 in both paths
  for (const DoubleCase& c : DOUBLE_CASES) {
    if (c.operation != MUL_ADD) continue;
    const double operands[3] = {fromBits(c.a), fromBits(c.b), fromBits(c.c)};
    const double* partners[] = {ordinary, operands};
    for (const double* partner : partners) {
      for (int lane = 0; lane < 2; ++lane) {
        const double* in[2] = {lane == 0 ? operands : partner, lane == 0 ? partner : operands};
        double x[2] = {in[0][0], in[1][0]};
        double r[2] = {in[0][1], in[1][1]};
        double addend[2] = {in[0][2], in[1][2]};
        mulAddPair(x, r, addend);
        EXPECT_EQ(hex(doubleBits(r[lane])), hex(c.expected)) << c.what << ", lane " << lane;
        double other = partner == ordinary ? 7.125 : fromBits(c.expected);
        EXPECT_EQ(hex(doubleBits(r[1 - lane])), hex(doubleBits(other))) << c.what;
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Directed cases on the extended values themselves.

struct Bits80 {
  uint16_t signExponent;
  uint64_t significand;
};

Bits80 bitsOf(SoftExtended e) {
  return {e.signExponent, e.significand};
}

std::string shown(Bits80 b) {
  char text[48];
  std::snprintf(text, sizeof text, "%04x:%016" PRIx64, b.signExponent, b.significand);
  return text;
}

SoftExtended oneAndBits(double a, double b) {
  return SoftExtended(1.0) + a + b;
}

TEST(SoftExtended, ExtendedValuesGiveTheHardwareBits) {
  const SoftExtended smallest = extendedFromBits(0x0000, 1);  // 2^-16445
  struct Case {
    const char* what;
    SoftExtended result;
    Bits80 expected;
  };
  const Case cases[] = {
      {"1 + 2^-63 is exact", oneAndBits(0x1p-63, 0.0), {0x3fff, 0x8000000000000001}},
      {"1 + 2^-64 ties to even", oneAndBits(0x1p-64, 0.0), {0x3fff, 0x8000000000000000}},
      {"1 + 2^-64 + 2^-80 rounds up",
       SoftExtended(1.0) + (SoftExtended(0x1p-64) + 0x1p-80),
       {0x3fff, 0x8000000000000001}},
      {"1 + 2^-64 + 2^-127: the last bit of the addend rounds up",
       SoftExtended(1.0) + (SoftExtended(0x1p-64) + 0x1p-127),
       {0x3fff, 0x8000000000000001}},
      {"smallest subnormal", softLdexp(SoftExtended(1.0), -16445), {0x0000, 1}},
      {"half the smallest ties to 0", softLdexp(SoftExtended(1.0), -16446), {0x0000, 0}},
      {"three quarters of it round up", softLdexp(SoftExtended(3.0), -16447), {0x0000, 1}},
      {"subnormal sum", smallest + smallest, {0x0000, 2}},
      {"largest subnormal + smallest is normal",
       extendedFromBits(0x0000, 0x7fffffffffffffff) + smallest,
       {0x0001, 0x8000000000000000}},
      {"overflow", softLdexp(SoftExtended(1.0), 16383) * 2.0, {0x7fff, 0x8000000000000000}},
      {"2^-1074 squared stays normal",
       SoftExtended(0x1p-1074) * 0x1p-1074,
       {0x379b, 0x8000000000000000}},
      {"1/3", SoftExtended(1.0) / 3.0, {0x3ffd, 0xaaaaaaaaaaaaaaab}},
      {"2/3", SoftExtended(2.0) / 3.0, {0x3ffe, 0xaaaaaaaaaaaaaaab}},
      {"double NaN in", SoftExtended(fromBits(0xfff0000000000003)), {0xffff, 0xc000000000001800}},
      {"floor -0.5", softFloor(SoftExtended(-0.5)), {0xbfff, 0x8000000000000000}},
      {"floor -0", softFloor(SoftExtended(-0.0)), {0x8000, 0}},
      {"floor 2^62 + 1/2", softFloor(oneAndBits(0x1p62, 0.5) - 1.0), {0x403d, 0x8000000000000000}},
      {"nearby 2.5", softNearbyInt(SoftExtended(2.5)), {0x4000, 0x8000000000000000}},
      {"nearby -3.5", softNearbyInt(SoftExtended(-3.5)), {0xc001, 0x8000000000000000}},
      {"nearby 0.5", softNearbyInt(SoftExtended(0.5)), {0x0000, 0}},
      {"nearby -0.3", softNearbyInt(SoftExtended(-0.3)), {0x8000, 0}},
      {"nearby 0.75", softNearbyInt(SoftExtended(0.75)), {0x3fff, 0x8000000000000000}},
      {"int 2^63 - 1",
       SoftExtended(static_cast<long long>(INT64_MAX)),
       {0x403d, 0xfffffffffffffffe}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shown(bitsOf(c.result)), shown(c.expected)) << c.what;
  }
}

SoftExtended smallestPositive() {
  return extendedFromBits(0x0000, 1);
}

TEST(SoftExtended, ConversionsAndComparisons) {
  // Straight from 64 bits to 24: through double it would tie to 1.
  EXPECT_EQ(floatBits(static_cast<float>(oneAndBits(0x1p-24, 0x1p-60))), 0x3f800001u);
  EXPECT_EQ(floatBits(static_cast<float>(SoftExtended(0x1p-150))), 0x00000000u);
  EXPECT_EQ(floatBits(static_cast<float>(SoftExtended(0x1.8p-149))), 0x00000002u);
  EXPECT_EQ(floatBits(static_cast<float>(SoftExtended(0x1p128))), 0x7f800000u);
  EXPECT_EQ(floatBits(static_cast<float>(-SoftExtended(fromBits(0x7ff8000000000001)))),
            0xffc00000u);
  EXPECT_EQ(hex(doubleBits(static_cast<double>(oneAndBits(0x1p-53, 0x1p-63)))),
            hex(0x3ff0000000000001));
  EXPECT_EQ(hex(doubleBits(static_cast<double>(softLdexp(SoftExtended(1.0), -1075)))), hex(0));
  EXPECT_EQ(hex(doubleBits(static_cast<double>(softLdexp(SoftExtended(3.0), -1076)))), hex(1));
  EXPECT_EQ(static_cast<long long>(SoftExtended(-2.75)), -2);
  EXPECT_EQ(static_cast<long long>(SoftExtended(0x1p62)), 0x4000000000000000);
  EXPECT_EQ(static_cast<long long>(SoftExtended(0x1p63)), INT64_MIN);
  EXPECT_EQ(static_cast<long long>(SoftExtended(NAN)), INT64_MIN);

  const SoftExtended nan = SoftExtended(NAN);
  EXPECT_TRUE(SoftExtended(-0.0) == SoftExtended(0.0));
  EXPECT_FALSE(SoftExtended(-0.0) < SoftExtended(0.0));
  EXPECT_TRUE(SoftExtended(-2.0) < SoftExtended(-1.0));
  EXPECT_TRUE(SoftExtended(-1.0) < smallestPositive());
  EXPECT_FALSE(nan == nan);
  EXPECT_TRUE(nan != nan);
  EXPECT_FALSE(nan < 1.0 || nan > 1.0 || nan <= 1.0 || nan >= 1.0);
  EXPECT_TRUE(oneAndBits(0x1p-63, 0.0) > 1.0);
}

// ---------------------------------------------------------------------------
// The model against the x87 unit, where the build runs on one.

#if LDBL_MANT_DIG == 64 && (defined(__x86_64__) || defined(__i386__))

// Operations per kind of operation, and starting points of the searches
// for results near midpoints; the verify build runs many more.
#ifdef POLYVISTA_VERIFY_SKIPS
constexpr int ROUNDS = 1000000;
constexpr int NEAR_MIDPOINT_STARTS = 20000;
#else
constexpr int ROUNDS = 100000;
constexpr int NEAR_MIDPOINT_STARTS = 1000;
#endif

using Random = std::mt19937_64;

SoftExtended fromHardware(long double v) {
  SoftExtended e;
  std::memcpy(&e.significand, &v, sizeof e.significand);
  std::memcpy(&e.signExponent, reinterpret_cast<const char*>(&v) + 8, sizeof e.signExponent);
  return e;
}

long double toHardware(SoftExtended e) {
  long double v = 0.0L;
  std::memcpy(&v, &e.significand, sizeof e.significand);
  std::memcpy(reinterpret_cast<char*>(&v) + 8, &e.signExponent, sizeof e.signExponent);
  return v;
}

int between(Random& random, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random);
}

// A double of the kinds that reach the edges: specials and NaN payloads,
// subnormals, short significands (exact products and ties), the ends of
// the exponent range, and ordinary values.
double randomDouble(Random& random) {
  uint64_t sign = random() & 0x8000000000000000;
  uint64_t fraction = random() >> 12;
  int exponent;
  switch (between(random, 0, 15)) {
    case 0: {
      const uint64_t specials[] = {0, INFINITE, 0x7fefffffffffffff, 0x0010000000000000, 1};
      return fromBits(sign | specials[between(random, 0, 4)]);
    }
    case 1:  // quiet NaN with a short payload, so that equal ones meet
      return fromBits(sign | 0x7ff8000000000000 | static_cast<uint64_t>(between(random, 0, 3)));
    case 2:
      return fromBits(sign | fraction);  // subnormal
    case 3:
    case 4:
    case 5:  // short significand
      fraction = (fraction >> between(random, 20, 52)) << between(random, 20, 52);
      fraction &= (uint64_t{1} << 52) - 1;
      exponent = between(random, -8, 8);
      break;
    case 6:
      exponent =
          between(random, 0, 1) == 0 ? between(random, -1022, -990) : between(random, 990, 1023);
      break;
    default:
      exponent = between(random, -70, 70);
      break;
  }
  return fromBits(sign | (static_cast<uint64_t>(exponent + 1023) << 52) | fraction);
}

// A second operand near the first: cancellation, a tiny addend that decides
// a tie, a scaled copy.
double relatedDouble(Random& random, double a) {
  switch (between(random, 0, 3)) {
    case 0:
      return fromBits(doubleBits(-a) + static_cast<uint64_t>(between(random, 0, 3)));
    case 1:
      return std::ldexp(randomDouble(random), -between(random, 50, 70)) * a;
    case 2:
      return std::ldexp(a, between(random, -80, 80));
    default:
      return randomDouble(random);
  }
}

struct Mismatch {
  int count = 0;
  std::string first;
};

void compare(Mismatch& m, double soft, double hardware, const std::string& what) {
  if (doubleBits(soft) == doubleBits(hardware)) return;
  if (m.count++ == 0)
    m.first = what + ": " + hex(doubleBits(soft)) + " instead of " + hex(doubleBits(hardware));
}

std::string operands(const char* name, double a, double b, double c = 0.0) {
  return std::string(name) + "(" + hex(doubleBits(a)) + ", " + hex(doubleBits(b)) + ", " +
         hex(doubleBits(c)) + ")";
}

// The multiply-adds of a test, two at a time through the two-lane path:
// each one in a lane beside the one before it, so that every kind of
// operand meets every other in the other lane.
struct PairedMulAdds {
  double x[2] = {1.0, 1.0};
  double r[2] = {1.0, 1.0};
  double c[2] = {0.0, 0.0};

  void check(Mismatch& m, double xNew, double rNew, double cNew) {
    x[0] = x[1];
    r[0] = r[1];
    c[0] = c[1];
    x[1] = xNew;
    r[1] = rNew;
    c[1] = cNew;
    double result[2] = {r[0], r[1]};
    mulAddPair(x, result, c);
    for (int k = 0; k < 2; ++k) {
      compare(m, result[k], static_cast<double>(static_cast<long double>(x[k]) * r[k] + c[k]),
              operands("muladd pair", x[k], r[k], c[k]));
    }
  }
};

TEST(SoftExtendedAgainstHardware, RoundedOperationsOnDoubles) {
  Random random(19);
  Mismatch m;
  PairedMulAdds pairs;
  for (int i = 0; i < ROUNDS; ++i) {
    double a = randomDouble(random);
    double b = between(random, 0, 1) == 0 ? relatedDouble(random, a) : randomDouble(random);
    double product = static_cast<double>(static_cast<long double>(a) * b);
    double c = between(random, 0, 1) == 0 ? relatedDouble(random, product) : randomDouble(random);
    compare(m, softMulAddToDouble(a, b, c),
            static_cast<double>(static_cast<long double>(a) * b + c), operands("muladd", a, b, c));
    pairs.check(m, a, b, c);
    compare(m, softAddToDouble(a, b), static_cast<double>(static_cast<long double>(a) + b),
            operands("add", a, b));
    compare(m, softSubToDouble(a, b), static_cast<double>(static_cast<long double>(a) - b),
            operands("sub", a, b));
    compare(m, softMulToDouble(a, b), static_cast<double>(static_cast<long double>(a) * b),
            operands("mul", a, b));
    // A dividend near a multiple of the divisor puts the quotient near a tie.
    double dividend = between(random, 0, 1) == 0 ? product : a;
    compare(m, softDivToDouble(dividend, b),
            static_cast<double>(static_cast<long double>(dividend) / b),
            operands("div", dividend, b));
  }
  EXPECT_EQ(m.count, 0) << "first: " << m.first;
}

// The lowest 11 bits of the 64-bit significand of v: 0x400 where v is a
// midpoint between two doubles of v's binade.
uint64_t belowDouble(long double v) {
  uint64_t significand;
  std::memcpy(&significand, &v, sizeof significand);
  return significand & 0x7ff;
}

// x*r + c and a + b whose 64-bit result lies within two units of a midpoint
// between doubles, where the second rounding decides, found by stepping r
// (or b) one unit at a time. The addends: of the product's size, far
// smaller, half a unit of the product's 64-bit grid (a tie there), or a
// cancelling one; the scales reach the subnormal and the overflow ends.
// With the addend -x*r of the first step, every result is the product's
// 64-bit rounding error plus a few units of its last place, exact in
// double: there every step is compared, so that a product error wrong only
// near a tie of the 64-bit grid shows.
TEST(SoftExtendedAgainstHardware, ResultsNearMidpoints) {
  Random random(53);
  Mismatch m;
  PairedMulAdds pairs;
  int near = 0;
  for (int i = 0; i < NEAR_MIDPOINT_STARTS; ++i) {
    int scale =
        between(random, 0, 3) == 0 ? between(random, -1030, 1023) : between(random, -20, 20);
    double x = std::ldexp(1.0 + static_cast<double>(random() >> 12) * 0x1p-52, scale / 2);
    double r = std::ldexp(1.0 + static_cast<double>(random() >> 12) * 0x1p-52, scale - scale / 2);
    double product = static_cast<double>(static_cast<long double>(x) * r);
    int kind = between(random, 0, 4);
    double c = 0.0;
    if (kind == 0) c = std::ldexp(randomDouble(random), between(random, -3, 3) + scale) * 0x1p-8;
    if (kind == 1) c = std::ldexp(product, -between(random, 54, 75));
    if (kind == 2) c = std::ldexp(product, -64) * (between(random, 0, 1) == 0 ? 1.0 : 3.0);
    if (kind == 3) c = -product * (1.0 - std::ldexp(1.0, -between(random, 1, 20)));
    if (between(random, 0, 1) == 0) c = -c;
    if (kind == 4) c = -product;
    for (int step = 0; step < 2048; ++step) {
      r = std::nextafter(r, INFINITY);
      long double hardware = static_cast<long double>(x) * r + c;
      bool nearMidpoint = belowDouble(hardware) - 0x3fe <= 4;
      near += nearMidpoint;
      if (nearMidpoint || kind == 4) {
        compare(m, softMulAddToDouble(x, r, c), static_cast<double>(hardware),
                operands("muladd", x, r, c));
        pairs.check(m, x, r, c);
      }
      hardware = static_cast<long double>(x) + r * c;
      if (belowDouble(hardware) - 0x3fe <= 4) {
        compare(m, softAddToDouble(x, r * c), static_cast<double>(hardware),
                operands("add", x, r * c));
      }
    }
  }
  EXPECT_EQ(m.count, 0) << "first: " << m.first;
  // Some 5 in 2048 steps land there.
  EXPECT_GT(near, NEAR_MIDPOINT_STARTS);
}

// A finite or special extended value with any exponent, subnormals and the
// ends of the range included.
SoftExtended randomExtended(Random& random) {
  uint16_t sign = between(random, 0, 1) == 0 ? 0 : 0x8000;
  uint64_t significand = random() | 0x8000000000000000;
  if (between(random, 0, 3) == 0) significand &= ~uint64_t{0} << between(random, 1, 63);
  int exponent;
  switch (between(random, 0, 9)) {
    case 0: {  // subnormal or zero
      int shift = between(random, 1, 64);
      return extendedFromBits(sign, shift == 64 ? 0 : significand >> shift);
    }
    case 1:
      return extendedFromBits(sign | 0x7fff, between(random, 0, 2) == 0
                                                 ? 0x8000000000000000
                                                 : significand | 0x4000000000000000);
    case 2:
      exponent = between(random, 1, 80);
      break;
    case 3:
      exponent = between(random, 0x7fff - 80, 0x7ffe);
      break;
    default:
      exponent = 0x3fff + between(random, -100, 100);
      break;
  }
  return extendedFromBits(static_cast<uint16_t>(sign | exponent), significand);
}

void compareExtended(Mismatch& m, SoftExtended soft, long double hardware, const char* name,
                     SoftExtended a, SoftExtended b) {
  SoftExtended expected = fromHardware(hardware);
  if (soft.signExponent == expected.signExponent && soft.significand == expected.significand) {
    return;
  }
  if (m.count++ == 0) {
    m.first = std::string(name) + "(" + shown(bitsOf(a)) + ", " + shown(bitsOf(b)) +
              "): " + shown(bitsOf(soft)) + " instead of " + shown(bitsOf(expected));
  }
}

TEST(SoftExtendedAgainstHardware, ExtendedOperations) {
  Random random(87);
  Mismatch m;
  Mismatch conversions;
  for (int i = 0; i < ROUNDS; ++i) {
    SoftExtended a = randomExtended(random);
    SoftExtended b = between(random, 0, 3) == 0 ? softLdexp(a, between(random, -70, 70))
                                                : randomExtended(random);
    if (between(random, 0, 3) == 0) b = -b;
    long double x = toHardware(a);
    long double y = toHardware(b);
    compareExtended(m, a + b, x + y, "add", a, b);
    compareExtended(m, a - b, x - y, "sub", a, b);
    compareExtended(m, a * b, x * y, "mul", a, b);
    compareExtended(m, a / b, x / y, "div", a, b);
    int n = between(random, -200, 200);
    compareExtended(m, softLdexp(a, n), std::ldexp(x, n), "ldexp", a, SoftExtended(n));
    compareExtended(m, softFloor(a), std::floor(x), "floor", a, a);
    compareExtended(m, softNearbyInt(a), std::nearbyint(x), "nearbyint", a, a);
    if ((a < b) != (x < y) || (a == b) != (x == y) || (a <= b) != (x <= y)) {
      compareExtended(m, SoftExtended(0.0), 1.0L, "comparison", a, b);
    }
    compare(conversions, static_cast<double>(a), static_cast<double>(x),
            "to double " + shown(bitsOf(a)));
    compare(conversions, static_cast<float>(a), static_cast<float>(x),
            "to float " + shown(bitsOf(a)));
    if (std::fabs(x) < 0x1p62L) {
      EXPECT_EQ(static_cast<long long>(a), static_cast<long long>(x)) << shown(bitsOf(a));
    }
  }
  EXPECT_EQ(m.count, 0) << "first: " << m.first;
  EXPECT_EQ(conversions.count, 0) << "first: " << conversions.first;
}

#endif

}  // namespace
