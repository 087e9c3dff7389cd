// Pairs of doubles: exact conversions of integers and binary fractions,
// literal cases and random ones against FLINT's exact arithmetic.
#include "exact/double_double.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// hi + lo exactly, as a binary fraction.
Dyadic sumOf(DoubleDouble p) {
  Dyadic hi, lo;
  arf_set_d(hi.v, p.hi);
  arf_set_d(lo.v, p.lo);
  arf_add(hi.v, hi.v, lo.v, ARF_PREC_EXACT, ARF_RND_DOWN);
  return hi;
}

bool normalised(DoubleDouble p) {
  return p.hi + p.lo == p.hi;
}

TEST(DoubleDouble, IntegersUpTo106BitsConvertExactly) {
  BigInt a;
  // 2^105 + 2^52 + 1 lies above the middle between the doubles 2^105 and
  // 2^105 + 2^53: hi is the nearest double, lo the rest below it.
  fmpz_one(a.v);
  fmpz_mul_2exp(a.v, a.v, 105);
  fmpz_add_ui(a.v, a.v, (UWORD(1) << 52) + 1);
  DoubleDouble p = pairOf(a.v);
  EXPECT_EQ(p.hi, 0x1p105 + 0x1p53);
  EXPECT_EQ(p.lo, -(0x1p52 - 1));
  fmpz_neg(a.v, a.v);
  p = pairOf(a.v);
  EXPECT_EQ(p.hi, -(0x1p105 + 0x1p53));
  EXPECT_EQ(p.lo, 0x1p52 - 1);

  std::mt19937_64 random(106);
  for (int i = 0; i < 20000; ++i) {
    fmpz_set_ui(a.v, random());
    fmpz_mul_2exp(a.v, a.v, random() % 43);
    fmpz_add_ui(a.v, a.v, random() >> (random() % 64));
    if (random() % 2) fmpz_neg(a.v, a.v);
    p = pairOf(a.v);
    Dyadic expected;
    arf_set_fmpz(expected.v, a.v);
    ASSERT_TRUE(arf_equal(sumOf(p).v, expected.v)) << i;
    ASSERT_TRUE(normalised(p)) << i;
  }
}

TEST(DoubleDouble, BinaryFractionsConvertExactlyOrNotAtAll) {
  DoubleDouble p;
  Dyadic t, tail;
  arf_set_d(t.v, 1.5);
  arf_set_si_2exp_si(tail.v, 1, -105);
  arf_add(t.v, t.v, tail.v, ARF_PREC_EXACT, ARF_RND_DOWN);  // 106 bits
  ASSERT_TRUE(exactPairOf(t.v, p));
  EXPECT_EQ(p.hi, 1.5);
  EXPECT_EQ(p.lo, 0x1p-105);
  arf_set_si_2exp_si(tail.v, 1, -106);
  arf_add(t.v, t.v, tail.v, ARF_PREC_EXACT, ARF_RND_DOWN);  // 107 bits
  EXPECT_FALSE(exactPairOf(t.v, p));
  arf_set_si_2exp_si(t.v, 3, -1000);  // outside the range
  EXPECT_FALSE(exactPairOf(t.v, p));
  arf_zero(t.v);
  ASSERT_TRUE(exactPairOf(t.v, p));
  EXPECT_EQ(p.hi, 0.0);

  std::mt19937_64 random(53);
  for (int i = 0; i < 20000; ++i) {
    BigInt m;
    fmpz_set_ui(m.v, random() | 1);
    fmpz_mul_2exp(m.v, m.v, 42);
    fmpz_add_ui(m.v, m.v, random() >> 22);
    if (random() % 2) fmpz_neg(m.v, m.v);
    arf_set_fmpz(t.v, m.v);
    arf_mul_2exp_si(t.v, t.v, static_cast<slong>(random() % 1200) - 600);
    ASSERT_TRUE(exactPairOf(t.v, p)) << i;
    ASSERT_TRUE(arf_equal(sumOf(p).v, t.v)) << i;
    ASSERT_TRUE(normalised(p)) << i;
  }
}

TEST(DoubleDouble, ProductsAndSumsKeepAbout106Bits) {
  // (1 + 2^-60)^2 = 1 + 2^-59 + 2^-120: the pair holds the first two terms.
  const DoubleDouble a{1, 0x1p-60};
  const DoubleDouble square = a * a;
  EXPECT_EQ(square.hi, 1.0);
  EXPECT_EQ(square.lo, 0x1p-59);
  const DoubleDouble sum = DoubleDouble{1, 0x1p-70} + DoubleDouble{-1, 0x1p-80};
  EXPECT_EQ(sum.hi, 0x1p-70 + 0x1p-80);
  EXPECT_EQ(sum.lo, 0.0);
}

}  // namespace
