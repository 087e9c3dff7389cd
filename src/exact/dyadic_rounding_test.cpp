#include "exact/dyadic_rounding.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

// mantissa * 2^exponent. The mantissa goes through FLINT's integers, as it
// may be wider than a word (32 bits in the WebAssembly build).
void setDyadic(arf_t v, int64_t mantissa, long exponent) {
  BigInt m;
  fmpz_set_str(m.v, std::to_string(mantissa).c_str(), 10);
  arf_set_fmpz(v, m.v);
  arf_mul_2exp_si(v, v, exponent);
}

struct RoundingCase {
  int64_t mantissa;
  long exponent;  // the value is mantissa * 2^exponent
  Rounding mode;
  double expected;
};

TEST(RoundDyadic, NearestWithTiesToEvenAndDirectedModes) {
  const double tiny = std::ldexp(1.0, -1074);
  const RoundingCase cases[] = {
      {3, 0, Rounding::NEAREST, 3.0},
      // 2^53 + 1 is halfway between 2^53 and 2^53 + 2: the even one wins.
      {(INT64_C(1) << 53) + 1, 0, Rounding::NEAREST, 9007199254740992.0},
      {(INT64_C(1) << 53) + 3, 0, Rounding::NEAREST, 9007199254740996.0},
      {(INT64_C(1) << 53) + 1, 0, Rounding::DOWN, 9007199254740992.0},
      {(INT64_C(1) << 53) + 1, 0, Rounding::UP, 9007199254740994.0},
      {-((INT64_C(1) << 53) + 1), 0, Rounding::DOWN, -9007199254740994.0},
      {-((INT64_C(1) << 53) + 1), 0, Rounding::UP, -9007199254740992.0},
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
      {(INT64_C(1) << 54) - 1, 970, Rounding::NEAREST, INFINITY},
      {(INT64_C(1) << 55) - 3, 969, Rounding::NEAREST, DBL_MAX},
  };
  for (const RoundingCase& c : cases) {
    Dyadic v;
    setDyadic(v.v, c.mantissa, c.exponent);
    EXPECT_EQ(roundDyadic(v.v, c.mode), c.expected)
        << c.mantissa << " * 2^" << c.exponent << " mode " << static_cast<int>(c.mode);
  }
}

TEST(RoundingBounds, HalfwayToTheNeighbours) {
  Dyadic bound, expected;
  roundingHigh(bound.v, 1.0);
  setDyadic(expected.v, (INT64_C(1) << 53) + 1, -53);  // 1 + 2^-53
  EXPECT_TRUE(arf_equal(bound.v, expected.v));
  // Below 1 the doubles are twice as dense.
  roundingLow(bound.v, 1.0);
  setDyadic(expected.v, (INT64_C(1) << 54) - 1, -54);  // 1 - 2^-54
  EXPECT_TRUE(arf_equal(bound.v, expected.v));
  // Above the largest double, rounding gives infinity from 2^1024 - 2^970.
  roundingHigh(bound.v, DBL_MAX);
  setDyadic(expected.v, (INT64_C(1) << 54) - 1, 970);
  EXPECT_TRUE(arf_equal(bound.v, expected.v));
}

}  // namespace
