/*
 * Tests of findNextPoint and stepMovesEveryPosition. Each case runs one search with the one-shot
 * findNextPoint over a small polynomial, so no SkipMemory carries over between cases. It then
 * compares the returned position, and the values reported there, exactly with the expected ones,
 * including the field that refinement forces to 0.
 */
#include "analysis/point_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/number_text.h"

namespace {

// At 10 the gap above is 2^-49, about 1.8e-15, so this step moves every position of the [-10, 10]
// runs and the scans end.
constexpr double DEFAULT_STEP = 0.00001;

TEST(FindNextPoint, ExactZeroAtStartReturnsAtOnce) {
  // For x^2 - 4 at 2: f' = 2x gives 4, f'' gives 2, and d3 is 0 because the third derivative list
  // of a quadratic is {0}.
  SearchHit hit = findNextPoint(2.0, 10.0, DEFAULT_STEP, Polynomial{{1, 0, -4}});
  EXPECT_EQ(hit.x, 2.0);
  EXPECT_EQ(hit.f, 0.0);
  EXPECT_EQ(hit.d1, 4.0);
  EXPECT_EQ(hit.d2, 2.0);
  EXPECT_EQ(hit.d3, 0.0);
}

TEST(FindNextPoint, StartBeyondUpperIsEvaluatedOnce) {
  // The start is evaluated even past upper. For start 3, f(3) = 9 - 4 = 5 is reported while x is
  // the next position, 3.5.
  SearchHit zero = findNextPoint(2.0, 1.0, 0.5, Polynomial{{1, 0, -4}});
  EXPECT_EQ(zero.x, 2.0);
  EXPECT_EQ(zero.f, 0.0);
  SearchHit none = findNextPoint(3.0, 1.0, 0.5, Polynomial{{1, 0, -4}});
  EXPECT_EQ(none.x, 3.5);
  EXPECT_EQ(none.f, 5.0);
}

TEST(FindNextPoint, NothingFoundReturnsFirstPositionBeyondUpper) {
  // A constant never changes sign, so the scan runs past upper to 1.25; d1 comes from the
  // derivative list {0}.
  SearchHit hit = findNextPoint(-1.0, 1.0, 0.25, Polynomial{{3}});
  EXPECT_EQ(hit.x, 1.25);
  EXPECT_EQ(hit.f, 3.0);
  EXPECT_EQ(hit.d1, 0.0);
  EXPECT_EQ(hit.d3, 0.0);
  // Positions equal to upper are examined: x^2 - 1 has its zero on it.
  SearchHit onUpper = findNextPoint(0.5, 1.0, 0.25, Polynomial{{1, 0, -1}});
  EXPECT_EQ(onUpper.x, 1.0);
  EXPECT_EQ(onUpper.f, 0.0);
}

TEST(FindNextPoint, ZeroPolynomialReturnsItsStart) {
  // f is 0 at every position, so the first one, the start, is the hit.
  SearchHit hit = findNextPoint(-3.25, 10.0, DEFAULT_STEP, Polynomial{{0}});
  EXPECT_EQ(hit.x, -3.25);
  EXPECT_EQ(hit.f, 0.0);
}

TEST(FindNextPoint, ZerosAreLocatedExactly) {
  // f(-10) = 96 > 0; the first sign change lies in the step ending at -2, and refinement lands on
  // -2 exactly.
  SearchHit hit = findNextPoint(-10.0, 10.0, DEFAULT_STEP, Polynomial{{1, 0, -4}});
  EXPECT_EQ(hit.x, -2.0);
  EXPECT_EQ(hit.f, 0.0);
  EXPECT_EQ(hit.d3, 0.0);
}

TEST(FindNextPoint, ExtremumStopsWhereFIsFlat) {
  // f stays negative from -1.9 to 2, so the slope change of 2x near 0 is found first; x^2 is too
  // small to change -4.
  SearchHit hit = findNextPoint(-1.9, 10.0, DEFAULT_STEP, Polynomial{{1, 0, -4}});
  EXPECT_LT(std::fabs(hit.x), 1e-8);
  EXPECT_NE(hit.x, 0.0);
  EXPECT_EQ(hit.f, -4.0);
  EXPECT_EQ(hit.d1, 0.0);
  EXPECT_EQ(hit.d2, 2.0);
}

TEST(FindNextPoint, DoubleZeroCarriesBothForcedValues) {
  // f = (x - 1)^2 touches 0 without crossing it, so only f' changes sign.
  SearchHit hit = findNextPoint(-10.0, 10.0, DEFAULT_STEP, Polynomial{{1, -2, 1}});
  EXPECT_LT(std::fabs(hit.x - 1.0), 1e-9);
  EXPECT_EQ(hit.f, 0.0);
  EXPECT_EQ(hit.d1, 0.0);
  EXPECT_EQ(hit.d2, 2.0);
}

TEST(FindNextPoint, InflectionRefinementRunsUntilTheBracketStops) {
  // Near 0 the bracket narrows through the subnormal range.
  SearchHit saddle = findNextPoint(-0.5, 10.0, DEFAULT_STEP, Polynomial{{1, 0, 0, 1}});
  EXPECT_LT(std::fabs(saddle.x), 1e-300);
  EXPECT_EQ(saddle.f, 1.0);
  EXPECT_EQ(saddle.d2, 0.0);
  EXPECT_EQ(saddle.d3, 6.0);

  // f' = -3x^2 + 6x stays positive from 0.5 until 2, so the first change is f'' = 6 - 6x at 1,
  // where f = -1 + 3 - 3.5.
  SearchHit inflection = findNextPoint(0.5, 10.0, DEFAULT_STEP, Polynomial{{-1, 3, 0, -3.5}});
  EXPECT_EQ(inflection.x, 1.0);
  EXPECT_EQ(inflection.f, -1.5);
  EXPECT_EQ(inflection.d2, 0.0);
  EXPECT_EQ(inflection.d3, -6.0);
}

// The bracket around sqrt(90) shrinks to two neighbouring doubles whose
// texts differ; the midpoint then rounds onto the right end for good.
TEST(FindNextPoint, StandStillOnNeighbouringDoublesEnds) {
  SearchHit hit = findNextPoint(0.5, 10.0, DEFAULT_STEP, Polynomial{{1, 0, -90}});
  EXPECT_EQ(formatNumber(hit.x), "9.486832980505138");
  EXPECT_EQ(hit.f, 0.0);
}

TEST(FindNextPoint, ZeroWinsOverInflectionInTheSameStep) {
  // 1 -6 11 -6 has a zero and its inflection point at 2.
  SearchHit hit = findNextPoint(1.5, 10.0, DEFAULT_STEP, Polynomial{{1, -6, 11, -6}});
  EXPECT_EQ(hit.x, 2.0);
  EXPECT_EQ(hit.f, 0.0);
  EXPECT_EQ(hit.d3, 0.0);
}

TEST(FindNextPoint, OverflowingValuesStillEnd) {
  // The polynomial is 1e307 (x + 1)(x^2 + 1). -10 + 18 * 0.5 lands on -1 exactly, despite infinite
  // values far out.
  SearchHit hit = findNextPoint(-10.0, 10.0, 0.5, Polynomial{{1e307, 1e307, 1e307, 1e307}});
  EXPECT_EQ(formatNumber(hit.x), "-1");
  EXPECT_EQ(hit.f, 0.0);
}

TEST(StepMovesEveryPosition, RefusesStepsThatCanStandStill) {
  EXPECT_TRUE(stepMovesEveryPosition(0.00001, 10.0));
  EXPECT_FALSE(stepMovesEveryPosition(0.0, 10.0));
  EXPECT_FALSE(stepMovesEveryPosition(-1.0, 10.0));
  EXPECT_FALSE(stepMovesEveryPosition(NAN, 10.0));
  EXPECT_FALSE(stepMovesEveryPosition(INFINITY, 10.0));
  // 1e-16 is below the gap of 2^-49 above 10.
  EXPECT_FALSE(stepMovesEveryPosition(1e-16, 10.0));
  // Half the gap at 2^53 moves odd values but not even ones.
  EXPECT_FALSE(stepMovesEveryPosition(1.0, 9007199254740992.0));
  EXPECT_TRUE(stepMovesEveryPosition(2.0, 9007199254740992.0));
  // At magnitude 0 the gap above is the smallest subnormal itself.
  EXPECT_TRUE(stepMovesEveryPosition(4.9406564584124654e-324, 0.0));
}

}  // namespace
