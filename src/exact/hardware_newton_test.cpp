// First estimates of roots in hardware numbers: the radius they report
// holds the root (checked with exact signs), on easy and ill-conditioned
// roots, and input outside the doubles' range is declined.
#include "exact/hardware_newton.h"

#include <gtest/gtest.h>

#include <vector>

#include "exact/exact_input.h"
#include "exact/exact_test_support.h"
#include "exact/real_roots.h"

namespace {

// Whether q changes sign between x - 2^e and x + 2^e.
bool holdsRoot(const fmpz_poly_t q, const RootEstimate& estimate) {
  Dyadic radius, low, high;
  arf_set_si_2exp_si(radius.v, 1, estimate.radiusExponent);
  arf_sub(low.v, estimate.x.v, radius.v, ARF_PREC_EXACT, ARF_RND_DOWN);
  arf_add(high.v, estimate.x.v, radius.v, ARF_PREC_EXACT, ARF_RND_DOWN);
  const SignPolynomial signs = signPolynomialOf(q);
  return signAt(signs, low.v) * signAt(signs, high.v) < 0;
}

// x^20 - 210 x^19 + ... as doubles round it (Wilkinson's polynomial): its
// roots near 10 to 15 lose about 40 bits to cancellation.
IntPoly wilkinsonAsDoubles() {
  std::vector<double> c{1.0};
  for (int r = 1; r <= 20; ++r) {
    c.push_back(0.0);
    for (size_t i = c.size() - 1; i > 0; --i)
      c[i] -= r * c[i - 1];
  }
  IntPoly q;
  BigInt denominator;
  scaleToIntegers(rationalPolynomialOf(Polynomial{c}), q.v, denominator.v);
  return q;
}

TEST(HardwareNewton, TheRadiusHoldsTheRoot) {
  IntPoly sqrt2 = integerPolynomial({1, 0, -2});
  IsolationBudget budget{INT64_C(1) << 40};
  std::vector<RootEnclosure> roots;
  ASSERT_TRUE(isolateRealRoots(sqrt2.v, budget, roots));
  RootEstimate estimate;
  // 2^2000 (x^2 - 2) has coefficients far beyond the doubles' range: they
  // are brought into it, and its slope is that of x^2 - 2 times 2^2000.
  for (ulong scale : {0ul, 2000ul}) {
    IntPoly q;
    fmpz_poly_scalar_mul_2exp(q.v, sqrt2.v, scale);
    ASSERT_TRUE(estimateRootInDoubles(hardwareCoefficientsOf(q.v), roots[1].low.v, roots[1].high.v,
                                      roots[1].signLow, 68, estimate));
    // An easy root: the radius asked for, 2^-68 of 1.41..., is reached.
    EXPECT_EQ(estimate.radiusExponent, -67);
    EXPECT_TRUE(holdsRoot(sqrt2.v, estimate));
    arf_mul_2exp_si(estimate.slope.v, estimate.slope.v, -static_cast<slong>(scale));
    EXPECT_NEAR(arf_get_d(estimate.slope.v, ARF_RND_NEAR), 2.8284271247461903, 1e-15);
  }

  IntPoly wilkinson = wilkinsonAsDoubles();
  ASSERT_TRUE(isolateRealRoots(wilkinson.v, budget, roots));
  ASSERT_EQ(roots.size(), 20u);
  const HardwareCoefficients c = hardwareCoefficientsOf(wilkinson.v);
  long reached = 0;
  for (const RootEnclosure& r : roots) {
    ASSERT_TRUE(estimateRootInDoubles(c, r.low.v, r.high.v, r.signLow, 68, estimate));
    EXPECT_TRUE(holdsRoot(wilkinson.v, estimate));
    reached += estimate.radiusExponent <= arf_abs_bound_lt_2exp_si(estimate.x.v) - 68;
  }
  // The rounding noise keeps most of them wider than asked.
  EXPECT_LT(reached, 10);
}

TEST(HardwareNewton, DeclinesWhatDoublesCannotHold) {
  // The root 2^-700 of 2^700 x - 1: its ends lie below the safe range.
  IntPoly q = integerPolynomial({1, -1});
  fmpz_mul_2exp(q.v->coeffs + 1, q.v->coeffs + 1, 700);
  Dyadic low, high;
  arf_set_si_2exp_si(low.v, 1, -701);
  arf_set_si_2exp_si(high.v, 1, -699);
  RootEstimate estimate;
  EXPECT_FALSE(estimateRootInDoubles(hardwareCoefficientsOf(q.v), low.v, high.v, -1, 68, estimate));
}

}  // namespace
