// Quick narrowing of root enclosures: the width reached, the root kept,
// neighbouring roots told apart, and the cap on the bits.
#include "exact/root_refinement.h"

#include <gtest/gtest.h>

#include <vector>

#include "exact/dyadic_rounding.h"
#include "exact/exact_test_support.h"

namespace {

// Isolates every real root of q, in ascending order; the budget is generous, and callers assert on
// the count before they index, because a failed isolation is only recorded here.
std::vector<RootEnclosure> rootsOf(const IntPoly& q) {
  IsolationBudget budget{INT64_C(1) << 30};
  std::vector<RootEnclosure> roots;
  EXPECT_TRUE(isolateRealRoots(q.v, budget, roots));
  return roots;
}

// Whether r is at most 2^-bits of its larger end wide.
bool narrowerThan(const RootEnclosure& r, slong bits) {
  // The width is scaled by 2^bits exactly and then compared with the larger end's magnitude, with
  // no rounding. For example, a width of 2^-70 near 1.414 with bits 64 gives 2^-6 <= 1.414, which
  // passes.
  Dyadic width, far;
  arf_sub(width.v, r.high.v, r.low.v, ARF_PREC_EXACT, ARF_RND_DOWN);
  arf_mul_2exp_si(width.v, width.v, bits);
  arf_abs(far.v, arf_cmpabs(r.low.v, r.high.v) > 0 ? r.low.v : r.high.v);
  return arf_cmp(width.v, far.v) <= 0;
}

// Both ends of r round to x.
void expectRoundsTo(const RootEnclosure& r, double x) {
  // Both ends rounding to the same double shows that the enclosure already fixes the root's
  // nearest double.
  EXPECT_EQ(roundDyadic(r.low.v, Rounding::NEAREST), x);
  EXPECT_EQ(roundDyadic(r.high.v, Rounding::NEAREST), x);
}

TEST(RootRefinement, NarrowsToTheBitsAskedFor) {
  struct Case {
    const char* name;
    std::vector<int64_t> q;
    size_t root;
    slong bits;
    double rounded;
  };
  // Coefficients run from the highest power down, and root indexes the roots in ascending order,
  // so index 6 of Wilkinson's polynomial is the root 7.
  const Case cases[] = {
      {"sqrt 2", {1, 0, -2}, 1, 64, 1.4142135623730951},
      {"-sqrt 2, far", {1, 0, -2}, 0, 3000, -1.4142135623730951},
      {"cube root of 1/3", {3, 0, 0, -1}, 0, 200, 0.6933612743506347},
      {"Wilkinson 10, root 7",
       {1, -55, 1320, -18150, 157773, -902055, 3416930, -8409500, 12753576, -10628640, 3628800},
       6,
       100,
       7.0},
  };
  for (const Case& c : cases) {
    IntPoly q = integerPolynomial(c.q);
    std::vector<RootEnclosure> roots = rootsOf(q);
    ASSERT_GT(roots.size(), c.root) << c.name;
    RootEnclosure& r = roots[c.root];
    EXPECT_TRUE(refineRoot(r, signPolynomialOf(q.v), c.bits)) << c.name;
    // An exact enclosure also passes, since a rational root such as 7 may end as a single point.
    EXPECT_TRUE(isExact(r) || narrowerThan(r, c.bits)) << c.name;
    expectRoundsTo(r, c.rounded);
  }
}

TEST(RootRefinement, KeepsRootsTwoToTheMinus40ApartApart) {
  // (x - 1)(2^40 x - 2^40 - 1): roots 1 and 1 + 2^-40.
  IntPoly q =
      integerPolynomial({INT64_C(1) << 40, -(INT64_C(1) << 41) - 1, (INT64_C(1) << 40) + 1});
  std::vector<RootEnclosure> roots = rootsOf(q);
  ASSERT_EQ(roots.size(), 2u);
  for (RootEnclosure& r : roots)
    EXPECT_TRUE(refineRoot(r, signPolynomialOf(q.v), 80));
  // Refining both roots to 80 bits must keep the enclosures disjoint, even though the roots lie
  // only 2^-40 apart.
  EXPECT_LT(arf_cmp(roots[0].high.v, roots[1].low.v), 0);
  expectRoundsTo(roots[0], 1.0);
  expectRoundsTo(roots[1], 0x1.0000000001p+0);
}

TEST(RootRefinement, StopsAtTheEnclosureCap) {
  IntPoly q = integerPolynomial({1, 0, -3});
  std::vector<RootEnclosure> roots = rootsOf(q);
  ASSERT_EQ(roots.size(), 2u);
  // A request beyond the cap fails, yet the enclosure is still narrowed as far as the cap allows.
  EXPECT_FALSE(refineRoot(roots[1], signPolynomialOf(q.v), MAX_ENCLOSURE_BITS + 100));
  EXPECT_TRUE(narrowerThan(roots[1], MAX_ENCLOSURE_BITS));
  EXPECT_FALSE(canNarrow(roots[1]));
  expectRoundsTo(roots[1], 1.7320508075688772);
}

TEST(RootRefinement, NarrowFurtherDoublesTheBitsUntilItCannot) {
  IntPoly q = integerPolynomial({1, 0, -2});
  RootEnclosure r = rootsOf(q)[1];
  // The first call fixes at least 64 bits, and the second doubles that to at least 128.
  ASSERT_TRUE(narrowFurther(r, signPolynomialOf(q.v)));
  EXPECT_TRUE(narrowerThan(r, 64));
  ASSERT_TRUE(narrowFurther(r, signPolynomialOf(q.v)));
  EXPECT_TRUE(narrowerThan(r, 128));
  expectRoundsTo(r, 1.4142135623730951);

  // x^2 - x: isolation takes the root 0 out exactly; nothing is left to narrow.
  IntPoly atZero = integerPolynomial({1, -1, 0});
  // Index 0 of x^2 - x is the root 0, which is exact, so refining it succeeds at once.
  RootEnclosure exact = rootsOf(atZero)[0];
  ASSERT_TRUE(isExact(exact));
  EXPECT_TRUE(refineRoot(exact, signPolynomialOf(atZero.v), 64));
  EXPECT_FALSE(narrowFurther(exact, signPolynomialOf(atZero.v)));
}

}  // namespace
