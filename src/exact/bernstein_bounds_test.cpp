// Bernstein coefficients with error bounds: known coefficients from both
// kinds of input, de Casteljau's halves and quarters with the zeros they
// make, and the bounds on sign changes that unknown signs leave.
#include "exact/bernstein_bounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "exact/exact_test_support.h"

namespace {

// b holds the expected coefficients within its bounds, and the bounds are
// tight.
void expectCoefficients(const BernsteinBounds& b, const std::vector<double>& expected) {
  ASSERT_EQ(b.value.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const BoundedReal e = static_cast<BoundedReal>(expected[i]);
    EXPECT_LE(b.value[i] - b.error[i], e) << i;
    EXPECT_GE(b.value[i] + b.error[i], e) << i;
    EXPECT_LT(b.error[i], 1e-12) << i;
  }
}

struct CoefficientCase {
  std::vector<int64_t> P;  // highest power first
  std::vector<double> b;
};

TEST(BernsteinBounds, HoldTheCoefficientsOfPolynomials) {
  const CoefficientCase cases[] = {
      {{2, -1}, {-1, 1}},                                           // 2t - 1
      {{4, -4, 1}, {1, -1, 1}},                                     // (2t - 1)^2
      {{1, 0, 0, 0}, {0, 0, 0, 1}},                                 // t^3
      {{1, 0}, {0, 1}},                                             // t
      {{0, 1, 0}, {0, 0.5, 1}},                                     // t as degree 2
      {{-1, 0, 0, 0, 0, 0, 0, 0, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 0}},  // 1 - t^8
  };
  for (const CoefficientCase& c : cases) {
    IntPoly P = integerPolynomial(c.P);
    expectCoefficients(bernsteinOfPolynomial(P.v, static_cast<slong>(c.b.size()) - 1), c.b);
  }
}

TEST(BernsteinBounds, HoldTheCoefficientsFromDescartesPolynomials) {
  // (2t - 1)^2 gives (1 + s)^2 (2 / (1 + s) - 1)^2 = (1 - s)^2.
  IntPoly R = integerPolynomial({1, -2, 1});
  expectCoefficients(bernsteinOfDescartesPolynomial(R.v, 2), {1, -1, 1});
  // Huge coefficients keep their ratios: 2^3000 (3t - 1) ends at -1 and 2,
  // scaled by one power of two.
  IntPoly huge = integerPolynomial({3, -1});
  fmpz_poly_scalar_mul_2exp(huge.v, huge.v, 3000);
  expectCoefficients(bernsteinOfPolynomial(huge.v, 1), {-0.5, 1});
}

TEST(BernsteinBounds, SubdivisionGivesBothPartsWithTheirZeros) {
  IntPoly P = integerPolynomial({4, -4, 1});  // (2t - 1)^2
  BernsteinBounds b = bernsteinOfPolynomial(P.v, 2), left, right;
  subdivide(b, 1, &left, &right);
  expectCoefficients(left, {1, 0, 0});   // (1 - t)^2
  expectCoefficients(right, {0, 0, 1});  // t^2
  // The zeros come from rounded sums: their signs stay unknown.
  EXPECT_EQ(signVariations(left).lower, 0);
  EXPECT_EQ(signVariations(left).upper, 2);
  setEndToZero(left, true);
  EXPECT_EQ(signVariations(left).upper, 1);
  // (t / 2 - 1)^2 on [0, 1/4] scaled to [0, 1].
  BernsteinBounds quarter;
  subdivide(b, 2, &quarter, nullptr);
  expectCoefficients(quarter, {1, 0.5, 0.25});
}

TEST(BernsteinBounds, SubdivisionKeepsTheSignsOfTinyCoefficients) {
  // -2^-990 and 1, beyond what the fast path in doubles takes.
  BernsteinBounds b;
  b.value = {-std::ldexp(BoundedReal(1), -990), 1};
  b.error = {0, 0};
  BernsteinBounds left;
  subdivide(b, 1, &left, nullptr);
  expectCoefficients(left, {-std::ldexp(1.0, -989), 1});
  EXPECT_LT(left.error[0], std::ldexp(BoundedReal(1), -1000));
  EXPECT_EQ(signVariations(left).lower, 1);
  EXPECT_EQ(signVariations(left).upper, 1);
}

struct VariationCase {
  std::vector<double> value, error;
  long lower, upper;
};

TEST(BernsteinBounds, SignVariationsBoundWhatUnknownSignsAllow) {
  const VariationCase cases[] = {
      {{1, -1, 1}, {0, 0, 0}, 2, 2},
      {{1, 0, -1}, {0, 0, 0}, 1, 1},      // an exact zero is skipped
      {{1, 0.1, -1}, {0, 0.5, 0}, 1, 1},  // one unknown between + and -
      {{1, 0.1, 1}, {0, 0.5, 0}, 0, 2},   // one unknown between + and +
      {{1, 0.1, 0.1, 1}, {0, 0.5, 0.5, 0}, 0, 2},
      {{1, 0.1, 0.1, -1}, {0, 0.5, 0.5, 0}, 1, 3},
      {{0.1, 1, -1}, {0.5, 0, 0}, 1, 2},  // unknown at the start
      {{1, -1, 0.1}, {0, 0, 0.5}, 1, 2},  // unknown at the end
      {{0.1, 0.1}, {0.5, 0.5}, 0, 1},
  };
  for (const VariationCase& c : cases) {
    BernsteinBounds b;
    for (size_t i = 0; i < c.value.size(); ++i) {
      b.value.push_back(static_cast<BoundedReal>(c.value[i]));
      b.error.push_back(static_cast<BoundedReal>(c.error[i]));
    }
    VariationBounds v = signVariations(b);
    EXPECT_EQ(v.lower, c.lower) << c.value.size();
    EXPECT_EQ(v.upper, c.upper) << c.value.size();
  }
}

}  // namespace
