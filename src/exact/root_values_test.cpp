// Values of polynomials at roots known by their enclosures: exact signs
// next to the root, correctly rounded values, ties and overflow.
#include "exact/root_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

#include "exact/exact_test_support.h"

namespace {

struct RootValueCase {
  const char* name;
  std::vector<int64_t> q;  // the root's polynomial, squarefree
  size_t root;             // index among its real roots, ascending
  std::vector<int64_t> g;
  long denominator;
  int sign;      // of g at the root
  double value;  // g(root) / denominator, rounded to nearest
};

const double INF = std::numeric_limits<double>::infinity();

const RootValueCase CASES[] = {
    {"square of sqrt 2", {1, 0, -2}, 1, {1, 0, 0}, 1, 1, 2.0},
    {"sqrt 2 over 3", {1, 0, -2}, 1, {1, 0}, 3, 1, 0.4714045207910317},
    {"-sqrt 2", {1, 0, -2}, 0, {1, 0}, 1, -1, -1.4142135623730951},
    {"x^2 - 3 at sqrt 2", {1, 0, -2}, 1, {1, 0, -3}, 1, -1, -1.0},
    // sqrt 2 = 1.41421356237...: 1.41421356 lies 2.4e-9 below it.
    {"close below the root", {1, 0, -2}, 1, {100000000, -141421356}, 1, 1, 0.23730950488016886},
    {"cube of one third", {3, -1}, 0, {1, 0, 0, 0}, 1, 1, 0.037037037037037035},
    {"one third at a rational root", {3, -1}, 0, {3, 0}, 9, 1, 0.1111111111111111},
    // At 1 + 2^-53 the identity lies halfway between two doubles.
    {"tie to even", {INT64_C(1) << 53, -(INT64_C(1) << 53) - 1}, 0, {1, 0}, 1, 1, 1.0},
};

void PrintTo(const RootValueCase& c, std::ostream* out) {
  *out << c.name;
}

class RootValues : public ::testing::TestWithParam<RootValueCase> {};

TEST_P(RootValues, SignAndRoundedValue) {
  const RootValueCase& c = GetParam();
  IntPoly q = integerPolynomial(c.q), g = integerPolynomial(c.g);
  IsolationBudget budget{INT64_C(1) << 30};
  std::vector<RootEnclosure> roots;
  ASSERT_TRUE(isolateRealRoots(q.v, budget, roots));
  ASSERT_GT(roots.size(), c.root);
  RootEnclosure r = roots[c.root];
  EXPECT_EQ(signAtRoot(g.v, r, signPolynomialOf(q.v)), c.sign);
  BigInt denominator;
  fmpz_set_si(denominator.v, c.denominator);
  EXPECT_EQ(valueAtRoot(g.v, denominator.v, r, signPolynomialOf(q.v)), c.value);
}

INSTANTIATE_TEST_SUITE_P(RootValues, RootValues, ::testing::ValuesIn(CASES));

TEST(RootValues, OverflowGoesToInfinityWithItsSign) {
  // g = 2^1100 x at the root 1 of x - 1, and its negative.
  IntPoly q = integerPolynomial({1, -1});
  IntPoly g;
  fmpz_poly_set_coeff_si(g.v, 1, 1);
  fmpz_poly_scalar_mul_2exp(g.v, g.v, 1100);
  BigInt one;
  fmpz_one(one.v);
  IsolationBudget budget{INT64_C(1) << 30};
  std::vector<RootEnclosure> roots;
  ASSERT_TRUE(isolateRealRoots(q.v, budget, roots));
  EXPECT_EQ(valueAtRoot(g.v, one.v, roots[0], signPolynomialOf(q.v)), INF);
  fmpz_poly_neg(g.v, g.v);
  EXPECT_EQ(valueAtRoot(g.v, one.v, roots[0], signPolynomialOf(q.v)), -INF);
  EXPECT_EQ(signAtRoot(g.v, roots[0], signPolynomialOf(q.v)), -1);
}

}  // namespace
