// Newton's step towards a cluster and Descartes' bound in balls, on a pair
// of roots 1/3 - 2^-200 and 1/3 + 2^-200.
#include "exact/cluster_newton.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "exact/exact_test_support.h"

namespace {

// (2^400 (3 y - 1)^2 - 9) (y^2 + 1): the pair and no other real root.
IntPoly pairPolynomial() {
  IntPoly pair, other, q;
  BigInt twoTo400;
  fmpz_one(twoTo400.v);
  fmpz_mul_2exp(twoTo400.v, twoTo400.v, 400);
  fmpz_poly_set_coeff_si(pair.v, 2, 9);
  fmpz_poly_set_coeff_si(pair.v, 1, -6);
  fmpz_poly_set_coeff_si(pair.v, 0, 1);
  fmpz_poly_scalar_mul_fmpz(pair.v, pair.v, twoTo400.v);
  BigInt constant;
  fmpz_sub_ui(constant.v, pair.v->coeffs, 9);
  fmpz_poly_set_coeff_fmpz(pair.v, 0, constant.v);
  fmpz_poly_set_coeff_si(other.v, 2, 1);
  fmpz_poly_set_coeff_si(other.v, 0, 1);
  fmpz_poly_mul(q.v, pair.v, other.v);
  return q;
}

DyadicWindow window(int64_t c, slong k, slong cells) {
  DyadicWindow w;
  fmpz_set(w.c.v, bigIntOf(c).v);
  w.k = k;
  w.cells = cells;
  return w;
}

// Whether y lies strictly inside the window.
bool holds(const DyadicWindow& w, const fmpq_t y) {
  Rational low, high;
  fmpz_set(fmpq_numref(low.v), w.c.v);
  fmpz_one(fmpq_denref(low.v));
  fmpq_div_2exp(low.v, low.v, static_cast<ulong>(w.k));
  fmpz_add_si(fmpq_numref(high.v), w.c.v, w.cells);
  fmpz_one(fmpq_denref(high.v));
  fmpq_div_2exp(high.v, high.v, static_cast<ulong>(w.k));
  return fmpq_cmp(low.v, y) < 0 && fmpq_cmp(y, high.v) < 0;
}

TEST(ClusterNewton, CountsThePairInBallsWhereItLies) {
  IntPoly q = pairPolynomial();
  struct Case {
    DyadicWindow w;
    long variations;
  };
  const Case cases[] = {
      {window(1, 2, 1), 2},  // (1/4, 1/2)
      {window(0, 2, 1), 0},  // (0, 1/4)
      {window(1, 3, 2), 2},  // (1/8, 3/8): two cells
      {window(1, 1, 1), 0},  // (1/2, 1)
  };
  for (const Case& c : cases) {
    BernsteinBounds bounds;
    VariationBounds v = ballVariations(q.v, c.w, exactBallPrecision(q.v, c.w), bounds);
    EXPECT_EQ(v.lower, c.variations) << c.w.k;
    EXPECT_EQ(v.upper, c.variations) << c.w.k;
    ASSERT_EQ(bounds.value.size(), 5u);
  }
}

TEST(ClusterNewton, LeavesTheCountOpenAtTooLowAPrecision) {
  // 2^-60 wide around 1/3, the pair 2^-199 apart: at 100 bits the
  // coefficients' rounding, 2^300, hides 2^400 (3 y - 1)^2 <= 2^283 there,
  // and the balls say that they cannot tell.
  IntPoly q = pairPolynomial();
  DyadicWindow w = window(384307168202282325, 60, 1);  // floor(2^60 / 3)
  BernsteinBounds bounds;
  VariationBounds v = ballVariations(q.v, w, 100, bounds);
  EXPECT_EQ(v.lower, 0);
  EXPECT_GE(v.upper, 2);
  v = ballVariations(q.v, w, exactBallPrecision(q.v, w), bounds);
  EXPECT_EQ(v.lower, 2);
  EXPECT_EQ(v.upper, 2);
}

TEST(ClusterNewton, StepsToANarrowWindowAroundThePair) {
  // From (1/4, 1/2) the step lands about 2^-10 from 1/3, from the window
  // 2^-40 wide about 2^-80 from it (quadratic convergence); the pair is
  // 2^-199 wide.
  IntPoly q = pairPolynomial(), derivative;
  fmpz_poly_derivative(derivative.v, q.v);
  Rational third;
  fmpq_set_si(third.v, 1, 3);
  struct Case {
    DyadicWindow from;
    slong bits;
  };
  const Case cases[] = {
      {window(1, 2, 1), 1}, {window(1, 2, 1), 4}, {window(366503875925, 40, 1), 30}};
  for (const Case& c : cases) {
    DyadicWindow target;
    ASSERT_TRUE(newtonWindow(q.v, derivative.v, c.from, 2, c.bits, target)) << c.bits;
    // 2^-bits of the window's width, as one or two cells.
    EXPECT_EQ(target.k - (target.cells == 2 ? 1 : 0), c.from.k + c.bits) << c.bits;
    EXPECT_TRUE(holds(target, third.v)) << c.bits;
  }
}

TEST(ClusterNewton, RefusesAStepFromAPointWhereTheSlopeVanishes) {
  // (2 y - 1)^2 + 1 has a flat minimum at 1/2, the middle of (0, 1).
  IntPoly q, derivative;
  fmpz_poly_set_coeff_si(q.v, 2, 4);
  fmpz_poly_set_coeff_si(q.v, 1, -4);
  fmpz_poly_set_coeff_si(q.v, 0, 2);
  fmpz_poly_derivative(derivative.v, q.v);
  DyadicWindow target;
  EXPECT_FALSE(newtonWindow(q.v, derivative.v, window(0, 0, 1), 2, 4, target));
}

}  // namespace
