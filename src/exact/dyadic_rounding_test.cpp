#include "exact/dyadic_rounding.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

struct RoundingCase {
  long mantissa;
  long exponent;  // the value is mantissa * 2^exponent
  Rounding mode;
  double expected;
};

TEST(RoundDyadic, NearestWithTiesToEvenAndDirectedModes) {
  const double tiny = std::ldexp(1.0, -1074);
  const RoundingCase cases[] = {
      {3, 0, Rounding::NEAREST, 3.0},
      // 2^53 + 1 is halfway between 2^53 and 2^53 + 2: the even one wins.
      {(1L << 53) + 1, 0, Rounding::NEAREST, 9007199254740992.0},
      {(1L << 53) + 3, 0, Rounding::NEAREST, 9007199254740996.0},
      {(1L << 53) + 1, 0, Rounding::DOWN, 9007199254740992.0},
      {(1L << 53) + 1, 0, Rounding::UP, 9007199254740994.0},
      {-((1L << 53) + 1), 0, Rounding::DOWN, -9007199254740994.0},
      {-((1L << 53) + 1), 0, Rounding::UP, -9007199254740992.0},
      // Subnormals: half the smallest one ties to 0, a little more rounds up.
      {1, -1075, Rounding::NEAREST, 0.0},
      {3, -1076, Rounding::NEAREST, tiny},
      {3, -1075, Rounding::NEAREST, 2 * tiny},
      {1, -1100, Rounding::UP, tiny},
      {-1, -1100, Rounding::DOWN, -tiny},
      {1, -1100, Rounding::DOWN, 0.0},
      // Beyond the largest double.
      {1, 1024, Rounding::NEAREST, INFINITY},
      {-1, 1024, Rounding::NEAREST, -INFINITY},
      {1, 1024, Rounding::DOWN, DBL_MAX},
      {-1, 5000, Rounding::UP, -DBL_MAX},
      // DBL_MAX plus half its last place rounds to infinity, a bit less not.
      {(1L << 54) - 1, 970, Rounding::NEAREST, INFINITY},
      {(1L << 55) - 3, 969, Rounding::NEAREST, DBL_MAX},
  };
  for (const RoundingCase& c : cases) {
    Dyadic v;
    arf_set_si_2exp_si(v.v, c.mantissa, c.exponent);
    EXPECT_EQ(roundDyadic(v.v, c.mode), c.expected)
        << c.mantissa << " * 2^" << c.exponent << " mode " << static_cast<int>(c.mode);
  }
}

TEST(RoundingBounds, HalfwayToTheNeighbours) {
  Dyadic bound, expected;
  roundingHigh(bound.v, 1.0);
  arf_set_si_2exp_si(expected.v, (1L << 53) + 1, -53);  // 1 + 2^-53
  EXPECT_TRUE(arf_equal(bound.v, expected.v));
  // Below 1 the doubles are twice as dense.
  roundingLow(bound.v, 1.0);
  arf_set_si_2exp_si(expected.v, (1L << 54) - 1, -54);  // 1 - 2^-54
  EXPECT_TRUE(arf_equal(bound.v, expected.v));
  // Above the largest double, rounding gives infinity from 2^1024 - 2^970.
  roundingHigh(bound.v, DBL_MAX);
  arf_set_si_2exp_si(expected.v, (1L << 54) - 1, 970);
  EXPECT_TRUE(arf_equal(bound.v, expected.v));
}

}  // namespace
