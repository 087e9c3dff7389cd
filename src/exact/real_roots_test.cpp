// Root enclosures: exact signs, isolation with a root at 0, comparisons
// with binary fractions and rationals, and rounding to the nearest double
// with its ties.
#include "exact/real_roots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "exact/exact_test_support.h"

namespace {

// arf_set_d takes a double exactly, so each test point is exactly the binary fraction the double
// holds.
Dyadic dyadicOf(double d) {
  Dyadic t;
  arf_set_d(t.v, d);
  return t;
}

// The denominator is cast to ulong, so q must be positive.
Rational rationalOf(long p, long q) {
  Rational r;
  fmpq_set_si(r.v, p, static_cast<ulong>(q));
  return r;
}

// The enclosures of every real root of q, ascending.
std::vector<RootEnclosure> rootsOf(const IntPoly& q) {
  // EXPECT rather than ASSERT: a failed isolation is reported, and the test goes on with whatever
  // roots holds by then.
  IsolationBudget budget{INT64_C(1) << 30};
  std::vector<RootEnclosure> roots;
  EXPECT_TRUE(isolateRealRoots(q.v, budget, roots));
  return roots;
}

// q = 2^200 x - (2^200 + 1): its root lies 2^-200 above 1.
IntPoly justAboveOne() {
  IntPoly q;
  fmpz_t power;
  fmpz_init(power);
  fmpz_one(power);
  // power is used twice: first as the leading coefficient 2^200, then, raised by 1 and negated, as
  // the constant. Setting a coefficient copies the value, so clearing power afterwards leaves q
  // intact.
  fmpz_mul_2exp(power, power, 200);
  fmpz_poly_set_coeff_fmpz(q.v, 1, power);
  fmpz_add_ui(power, power, 1);
  fmpz_neg(power, power);
  fmpz_poly_set_coeff_fmpz(q.v, 0, power);
  fmpz_clear(power);
  return q;
}

TEST(RealRoots, SignAtIsExact) {
  struct Case {
    std::vector<int64_t> q;
    double t;
    int sign;
  };
  // Leading coefficient first. For example, (x - 1)(x - 2)(x - 3) at 2.5 is 1.5 * 0.5 * (-0.5) =
  // -0.375, so the sign is -1.
  const Case cases[] = {
      {{1, 0, -2}, 1.5, 1},      {{1, 0, -2}, 1.0, -1},      {{2, -1}, 0.5, 0},
      {{1, -6, 11, -6}, 2.0, 0}, {{1, -6, 11, -6}, 2.5, -1}, {{1, 0, 0, 0}, -1e-100, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(signAt(signPolynomialOf(integerPolynomial(c.q).v), dyadicOf(c.t).v), c.sign) << c.t;
  }
  // Far below what a double could tell apart from 0.
  EXPECT_EQ(signAt(signPolynomialOf(justAboveOne().v), dyadicOf(1.0).v), -1);
  // Here q = 2^200 (1 + 2^-52) - 2^200 - 1 = 2^148 - 1 > 0. At 1 alone, q = -1 is tiny beside its
  // coefficients, which tests the exact fallback.
  EXPECT_EQ(signAt(signPolynomialOf(justAboveOne().v), dyadicOf(1.0 + 0x1p-52).v), 1);
}

TEST(RealRoots, IsolatesEveryRootWithZeroAmongThem) {
  // x^3 - x: roots -1, 0, 1.
  IntPoly q = integerPolynomial({1, 0, -1, 0});
  std::vector<RootEnclosure> roots = rootsOf(q);
  // The constant is 0, so the root 0 is split off and inserted as an exact enclosure between the
  // negative roots and the positive ones.
  ASSERT_EQ(roots.size(), 3u);
  const double expected[] = {-1.0, 0.0, 1.0};
  for (size_t i = 0; i < roots.size(); ++i) {
    EXPECT_EQ(roundRoot(roots[i], signPolynomialOf(q.v)), expected[i]);
  }
  EXPECT_TRUE(isExact(roots[1]));
  EXPECT_EQ(arf_get_d(roots[1].low.v, ARF_RND_NEAR), 0.0);
}

TEST(RealRoots, BisectHalvesAnEnclosureUntilExact) {
  IntPoly q = integerPolynomial({1, 0, -2});
  std::vector<RootEnclosure> roots = rootsOf(q);
  ASSERT_EQ(roots.size(), 2u);
  RootEnclosure r = roots[1];
  Dyadic width, before;
  arf_sub(before.v, r.high.v, r.low.v, ARF_PREC_EXACT, ARF_RND_DOWN);
  // middleOf is exact, so the width halves exactly. sqrt 2 is no binary fraction, so the root
  // never becomes exact.
  ASSERT_TRUE(bisect(r, signPolynomialOf(q.v)));
  arf_sub(width.v, r.high.v, r.low.v, ARF_PREC_EXACT, ARF_RND_DOWN);
  arf_mul_2exp_si(width.v, width.v, 1);
  EXPECT_TRUE(arf_equal(width.v, before.v));
  EXPECT_NE(r.signLow, 0);

  // 2x - 1: once the midpoint hits 1/2 the root is exact and stays so.
  IntPoly half = integerPolynomial({2, -1});
  RootEnclosure h = rootsOf(half)[0];
  // The loop ends either when h turns exact or when bisect refuses to narrow. The assert tells
  // which of the two happened.
  while (!isExact(h) && bisect(h, signPolynomialOf(half.v))) {
  }
  ASSERT_TRUE(isExact(h));
  EXPECT_EQ(arf_get_d(h.low.v, ARF_RND_NEAR), 0.5);
  EXPECT_FALSE(bisect(h, signPolynomialOf(half.v)));
  EXPECT_FALSE(canNarrow(h));
}

TEST(RealRoots, ComparesTheRootWithBinaryFractionsAndRationals) {
  IntPoly two = integerPolynomial({1, 0, -2});
  RootEnclosure sqrt2 = rootsOf(two)[1];
  EXPECT_EQ(compareRoot(sqrt2, signPolynomialOf(two.v), dyadicOf(1.5).v), -1);
  EXPECT_EQ(compareRoot(sqrt2, signPolynomialOf(two.v), dyadicOf(1.375).v), 1);
  // 7/5 is no binary fraction, so the exact sign decides. q(7/5) = -1/25 has the sign of q at low,
  // which puts the root above. q(99/70) = 1/4900 > 0 puts the root below.
  EXPECT_EQ(compareRootWithRational(sqrt2, signPolynomialOf(two.v), rationalOf(7, 5).v), 1);
  EXPECT_EQ(compareRootWithRational(sqrt2, signPolynomialOf(two.v), rationalOf(99, 70).v), -1);

  IntPoly third = integerPolynomial({3, -1});
  RootEnclosure r = rootsOf(third)[0];
  // q(1/3) = 0 exactly. The value 1/4 has the denominator 4, 3 bits long with 2 trailing zeros, so
  // it takes the compareRoot path.
  EXPECT_EQ(compareRootWithRational(r, signPolynomialOf(third.v), rationalOf(1, 3).v), 0);
  EXPECT_EQ(compareRootWithRational(r, signPolynomialOf(third.v), rationalOf(1, 4).v), 1);

  IntPoly half = integerPolynomial({2, -1});
  RootEnclosure h = rootsOf(half)[0];
  EXPECT_EQ(compareRoot(h, signPolynomialOf(half.v), dyadicOf(0.5).v), 0);
  EXPECT_TRUE(isExact(h));

  IntPoly near = justAboveOne();
  RootEnclosure n = rootsOf(near)[0];
  EXPECT_EQ(compareRoot(n, signPolynomialOf(near.v), dyadicOf(1.0).v), 1);
  // The denominator 1 counts as a binary fraction with no twos.
  EXPECT_EQ(compareRootWithRational(n, signPolynomialOf(near.v), rationalOf(1, 1).v), 1);
}

TEST(RealRoots, RoundsToTheNearestDoubleWithTiesToEven) {
  struct Case {
    const char* name;
    std::vector<int64_t> q;
    size_t root;  // index among the roots, ascending
    double rounded;
  };
  // "above a tie" is 1 + 3 * 2^-54, between the tie 1 + 2^-53 and 1 + 2^-52. "below a tie" is 1 +
  // 2^-54, which rounds to 1.
  const Case cases[] = {
      {"sqrt 2", {1, 0, -2}, 1, 1.4142135623730951},
      {"-sqrt 2", {1, 0, -2}, 0, -1.4142135623730951},
      {"one third", {3, -1}, 0, 0.3333333333333333},
      {"one tenth", {10, -1}, 0, 0.1},
      {"an integer", {1, -5}, 0, 5.0},
      // 1 + 2^-53 lies halfway between 1 and 1 + 2^-52: the even one.
      {"tie down to even", {INT64_C(1) << 53, -(INT64_C(1) << 53) - 1}, 0, 1.0},
      // 1 + 3 * 2^-53 lies halfway between 1 + 2^-52 and 1 + 2^-51.
      {"tie up to even", {INT64_C(1) << 53, -(INT64_C(1) << 53) - 3}, 0, 1.0 + 0x1p-51},
      // Just off the tie, on either side.
      {"above a tie", {INT64_C(1) << 54, -(INT64_C(1) << 54) - 3}, 0, 1.0 + 0x1p-52},
      {"below a tie", {INT64_C(1) << 54, -(INT64_C(1) << 54) - 1}, 0, 1.0},
  };
  for (const Case& c : cases) {
    IntPoly q = integerPolynomial(c.q);
    std::vector<RootEnclosure> roots = rootsOf(q);
    ASSERT_GT(roots.size(), c.root) << c.name;
    EXPECT_EQ(roundRoot(roots[c.root], signPolynomialOf(q.v)), c.rounded) << c.name;
  }
}

}  // namespace
