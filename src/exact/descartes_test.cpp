// Root isolation by Descartes' rule: known roots, roots at the ends of the
// bisection's intervals, close and far-apart roots, and the two refusals.
#include "exact/descartes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "exact/exact_test_support.h"
#include "exact/real_roots.h"

namespace {

struct IsolationCase {
  const char* name;
  std::vector<int64_t> q;  // squarefree, q(0) != 0, highest power first
  std::vector<double> roots;
};

const IsolationCase ISOLATION_CASES[] = {
    {"no real root", {1, 0, 1}, {}},
    {"one positive root", {1, -5}, {5.0}},
    {"one negative root", {4, 3}, {-0.75}},
    {"two irrational roots", {1, 0, -2}, {-1.4142135623730951, 1.4142135623730951}},
    {"roots on bisection points", {1, -6, 11, -6}, {1.0, 2.0, 3.0}},
    {"mixed signs", {8, 2, -3}, {-0.75, 0.5}},
    {"roots 2^-10 apart", {1024, -2049, 1025}, {1.0, 1.0009765625}},
    {"roots far apart", {1000, -1000001, 1000}, {0.001, 1000.0}},
    {"root at the root bound", {1, -4}, {4.0}},
    {"irreducible quartic",
     {1, 0, -10, 0, 1},
     {-3.1462643699419726, -0.31783724519578227, 0.31783724519578227, 3.1462643699419726}},
};

// The case's name in test names and messages.
void PrintTo(const IsolationCase& c, std::ostream* out) {
  *out << c.name;
}

class Isolation : public ::testing::TestWithParam<IsolationCase> {};

TEST_P(Isolation, FindsOneIntervalPerRootAscending) {
  const IsolationCase& c = GetParam();
  IntPoly q = integerPolynomial(c.q);
  IsolationBudget budget{INT64_C(1) << 30};
  std::vector<IsolatingInterval> intervals;
  ASSERT_TRUE(isolateByDescartes(q.v, 4096, budget, intervals));
  ASSERT_EQ(intervals.size(), c.roots.size());
  const SignPolynomial signs = signPolynomialOf(q.v);
  for (size_t i = 0; i < intervals.size(); ++i) {
    double low = arf_get_d(intervals[i].low.v, ARF_RND_DOWN);
    double high = arf_get_d(intervals[i].high.v, ARF_RND_UP);
    if (intervals[i].exact) {
      EXPECT_EQ(low, c.roots[i]);
      continue;
    }
    // The open interval holds this root and no other; an end may be
    // another root.
    for (size_t k = 0; k < c.roots.size(); ++k) {
      EXPECT_EQ(low < c.roots[k] && c.roots[k] < high, k == i)
          << "interval " << i << ", root " << k;
    }
    EXPECT_NE(signAt(signs, intervals[i].low.v) * signAt(signs, intervals[i].high.v), 1)
        << "interval " << i << " has the same sign at both ends";
  }
}

INSTANTIATE_TEST_SUITE_P(Descartes, Isolation, ::testing::ValuesIn(ISOLATION_CASES),
                         [](const ::testing::TestParamInfo<IsolationCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST(Descartes, RefusesRootsCloserThanTheBitsAllowed) {
  // (3x - 1)(3 * 2^20 x - 2^20 - 3): roots 1/3 and 1/3 + 2^-20, which no
  // bisection point splits.
  IntPoly q = integerPolynomial({9437184, -6291465, 1048579});
  IsolationBudget budget{INT64_C(1) << 30};
  std::vector<IsolatingInterval> intervals;
  EXPECT_FALSE(isolateByDescartes(q.v, 10, budget, intervals));
  EXPECT_GE(budget.limbAdditions, 0);
  intervals.clear();
  EXPECT_TRUE(isolateByDescartes(q.v, 40, budget, intervals));
  EXPECT_EQ(intervals.size(), 2u);
}

// The coefficients a_i of x^i, i = 0 .. degree, from -1000 to 1000 by the
// engine's raw output, which the standard fixes on every platform.
IntPoly randomPolynomial(unsigned seed, int degree) {
  std::mt19937 random(seed);
  IntPoly q;
  for (int i = 0; i <= degree; ++i)
    fmpz_poly_set_coeff_si(q.v, i, static_cast<long>(random() % 2001) - 1000);
  return q;
}

// Whether the interval is exactly (low, high).
bool hasEnds(const IsolatingInterval& i, double low, double high) {
  return !i.exact && arf_equal_d(i.low.v, low) && arf_equal_d(i.high.v, high);
}

TEST(Descartes, IsolatesTheRootsOfARandomPolynomialOfDegree200) {
  IntPoly q = randomPolynomial(2026, 200);
  IsolationBudget budget{INT64_C(1) << 34};
  std::vector<IsolatingInterval> intervals;
  ASSERT_TRUE(isolateByDescartes(q.v, 4096, budget, intervals));
  ASSERT_EQ(intervals.size(), 2u);
  EXPECT_TRUE(hasEnds(intervals[0], 1.0, 1.0625));
  EXPECT_TRUE(hasEnds(intervals[1], 1.0625, 1.125));
  const SignPolynomial signs = signPolynomialOf(q.v);
  for (const IsolatingInterval& i : intervals)
    EXPECT_EQ(signAt(signs, i.low.v) * signAt(signs, i.high.v), -1);
}

// x^n - 2 (1000 x - 1)^2: two roots about 10^-(3 + 3 n / 2) apart near
// 10^-3, and one on either side near +-1.
struct PairCase {
  long n;
  double outerLow;  // the outer roots, to 16 digits
  double outerHigh;
};

TEST(Descartes, SeparatesTwoRootsCloseTogetherByNewtonSteps) {
  // Bisection alone needs a level per bit between the pair: 10^-303 at
  // degree 200 took about 15 s. Newton's steps towards the pair double the
  // bits at each level instead.
  const PairCase cases[] = {{100, -1.159588406125906, 1.159547589788629},
                            {200, -1.076037628714951, 1.076017426688756}};
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.n);
    IntPoly q;
    fmpz_poly_set_coeff_si(q.v, c.n, 1);
    fmpz_poly_set_coeff_si(q.v, 2, -2000000);
    fmpz_poly_set_coeff_si(q.v, 1, 4000);
    fmpz_poly_set_coeff_si(q.v, 0, -2);
    IsolationBudget budget{INT64_C(3000000000)};  // about 0.5 s
    std::vector<IsolatingInterval> intervals;
    ASSERT_TRUE(isolateByDescartes(q.v, 4096, budget, intervals));
    ASSERT_EQ(intervals.size(), 4u);
    EXPECT_LT(arf_get_d(intervals[0].low.v, ARF_RND_DOWN), c.outerLow);
    EXPECT_GT(arf_get_d(intervals[0].high.v, ARF_RND_UP), c.outerLow);
    EXPECT_LT(arf_get_d(intervals[3].low.v, ARF_RND_DOWN), c.outerHigh);
    EXPECT_GT(arf_get_d(intervals[3].high.v, ARF_RND_UP), c.outerHigh);
    EXPECT_LE(arf_cmp(intervals[1].high.v, intervals[2].low.v), 0);
    for (const IsolatingInterval& i : {intervals[1], intervals[2]}) {
      EXPECT_GT(arf_get_d(i.low.v, ARF_RND_DOWN), 0.000999);
      EXPECT_LT(arf_get_d(i.high.v, ARF_RND_UP), 0.001001);
    }
    const SignPolynomial signs = signPolynomialOf(q.v);
    for (const IsolatingInterval& i : intervals)
      EXPECT_EQ(signAt(signs, i.low.v) * signAt(signs, i.high.v), -1);
  }
}

TEST(Descartes, SeparatesAPairAroundAThirdThatNoBisectionPointSplits) {
  // (2^400 (3x - 1)^2 - 9) (x^2 + 1) (x - 5): zeros 1/3 - 2^-200, 1/3 +
  // 2^-200 and 5.
  IntPoly pair, rest, q;
  fmpz_poly_set_coeff_si(pair.v, 2, 9);
  fmpz_poly_set_coeff_si(pair.v, 1, -6);
  fmpz_poly_set_coeff_si(pair.v, 0, 1);
  fmpz_poly_scalar_mul_2exp(pair.v, pair.v, 400);
  BigInt constant;
  fmpz_sub_ui(constant.v, pair.v->coeffs, 9);
  fmpz_poly_set_coeff_fmpz(pair.v, 0, constant.v);
  IntPoly square = integerPolynomial({1, 0, 1}), linear = integerPolynomial({1, -5});
  fmpz_poly_mul(rest.v, square.v, linear.v);
  fmpz_poly_mul(q.v, pair.v, rest.v);
  IsolationBudget budget{INT64_C(1) << 30};
  std::vector<IsolatingInterval> intervals;
  ASSERT_TRUE(isolateByDescartes(q.v, 4096, budget, intervals));
  ASSERT_EQ(intervals.size(), 3u);
  // Each pair zero lies strictly inside its own interval.
  for (int side : {0, 1}) {
    Rational zero, offset, end;
    fmpq_set_si(zero.v, 1, 3);
    fmpq_set_si(offset.v, side == 0 ? -1 : 1, 1);
    fmpq_div_2exp(offset.v, offset.v, 200);
    fmpq_add(zero.v, zero.v, offset.v);
    const IsolatingInterval& i = intervals[static_cast<size_t>(side)];
    arf_get_fmpq(end.v, i.low.v);
    EXPECT_LT(fmpq_cmp(end.v, zero.v), 0) << side;
    arf_get_fmpq(end.v, i.high.v);
    EXPECT_GT(fmpq_cmp(end.v, zero.v), 0) << side;
  }
  EXPECT_LT(arf_get_d(intervals[2].low.v, ARF_RND_DOWN), 5.0);
  EXPECT_GT(arf_get_d(intervals[2].high.v, ARF_RND_UP), 5.0);
}

TEST(Descartes, StopsWhenTheBudgetRunsOut) {
  IntPoly q = integerPolynomial({1, 0, -10, 0, 1});
  IsolationBudget budget{1};
  std::vector<IsolatingInterval> intervals;
  EXPECT_FALSE(isolateByDescartes(q.v, 4096, budget, intervals));
  EXPECT_LT(budget.limbAdditions, 0);
}

struct BoundCase {
  std::vector<int64_t> q;
  double largestRoot;  // largest absolute value of a root
};

TEST(Descartes, RootBoundLiesAboveEveryRootAndFollowsTheirSize) {
  const BoundCase cases[] = {
      {{1, -4}, 4.0},      {{1, 0, -4}, 2.0}, {{1024, -1}, 1.0 / 1024},
      {{1, 1000}, 1000.0}, {{1, 0, 1}, 1.0},  // roots +-i
  };
  for (const BoundCase& c : cases) {
    IntPoly q = integerPolynomial(c.q);
    slong e = rootBoundExponent(q.v);
    EXPECT_GT(std::ldexp(1.0, static_cast<int>(e)), c.largestRoot) << c.largestRoot;
    // Fujiwara's bound is at most twice the degree times too large; the
    // exponent rounds it up by at most two more factors of two.
    EXPECT_LE(std::ldexp(1.0, static_cast<int>(e)), 16 * c.largestRoot) << c.largestRoot;
  }
}

// (x - 1)(x - 2^300) x^2, roots of absolute value 1 and 2^300 besides 0;
// x^2 - 1 and x^2 + 1, roots of one size.
TEST(Descartes, RootSpreadIsALowerBoundFromTheCoefficients) {
  IntPoly wide;
  BigInt far;
  fmpz_one(far.v);
  fmpz_mul_2exp(far.v, far.v, 300);
  fmpz_poly_set_coeff_si(wide.v, 4, 1);
  fmpz_poly_set_coeff_fmpz(wide.v, 2, far.v);
  fmpz_add_ui(far.v, far.v, 1);
  fmpz_neg(far.v, far.v);
  fmpz_poly_set_coeff_fmpz(wide.v, 3, far.v);
  // 297 for the largest root (2^299 less the degree's 2 bits), -3 for the
  // inverse of the smallest: at most the 300 bits between them.
  EXPECT_EQ(rootSpreadBits(wide.v), 294);
  EXPECT_EQ(rootSpreadBits(integerPolynomial({1, 0, -1}).v), -6);
  EXPECT_EQ(rootSpreadBits(integerPolynomial({1, 0, 1}).v), -6);
  EXPECT_EQ(rootSpreadBits(integerPolynomial({3, 0}).v), 0);
}

}  // namespace
