#include "exact/isolation_budget.h"

#include <gtest/gtest.h>

namespace {

TEST(IsolationBudget, ChargesUntilItRunsOut) {
  IsolationBudget budget{100};
  EXPECT_TRUE(charge(budget, 60));
  EXPECT_EQ(budget.limbAdditions, 40);
  EXPECT_TRUE(charge(budget, 40));
  EXPECT_FALSE(charge(budget, 50));
  EXPECT_EQ(budget.limbAdditions, -50);
}

TEST(IsolationBudget, StepCostsInUnits) {
  IntPoly p;  // x^3 + 1: two one-limb coefficients
  fmpz_poly_set_coeff_si(p.v, 3, 1);
  fmpz_poly_set_coeff_si(p.v, 0, 1);
  // 4 * 2 limbs * 0.8 + 16 pairs * 26 + 2 limbs * 65 + 4 * 2600
  EXPECT_EQ(exactShiftCost(p.v, 1), 6 + 416 + 130 + 10400);
  // A 64-bit shift grows the coefficients by 16 * 64 / 128 = 8 limbs.
  EXPECT_EQ(exactShiftCost(p.v, 64), 32 + 416 + 650 + 10400);
  EXPECT_EQ(searchSetupCost(p.v), 640);
  EXPECT_EQ(subdivisionCost(9, true), 10 * (10 * 2 + 600));
  EXPECT_EQ(subdivisionCost(9, false), 10 * (10 * 20 + 600));
  EXPECT_EQ(nodeCost(9), 200);
  // The origin's 5 bits and the coefficients' 40 per pair, and the
  // origin's bits per coefficient.
  EXPECT_EQ(ballShiftCost(9, 1000, 5, 40), 100 * (290 + 2 + 1) + 10 * 5 * 32);
  EXPECT_EQ(ballShiftCost(9, 4, 5, 40), 100 * (290 + 1 + 0) + 10 * 4 * 32);
  EXPECT_EQ(evaluationCost(9, 640), 10 * (400 + 2 * 10));
}

}  // namespace
