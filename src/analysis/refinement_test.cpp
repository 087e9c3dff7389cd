/*
 * Checks sameNumberTextQuick against a table of close pairs and against sameNumberText on random
 * nearby pairs, printing both values exactly on failure.
 */
#include "analysis/refinement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "analysis/search_test_support.h"
#include "platform/number_text.h"

namespace {

TEST(SameNumberTextQuick, AgreesWithTheTexts) {
  struct Case {
    double a;
    double b;
    bool same;
  };
  // Neighbouring doubles may or may not share a text, so the table fixes both outcomes; 0.0 and
  // -0.0 count as different.
  const Case cases[] = {
      {1.0, 1.0, true},
      {0.0, -0.0, false},
      {1.0, std::nextafter(1.0, 2.0), true},
      {1.0, 1.000000000000001, false},
      {9.486832980505138, std::nextafter(9.486832980505138, 10.0), false},
      {1e-320, 1.5e-320, false},
      {-2.0, 2.0, false},
      {1e300, 1.0000000000000001e300, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sameNumberTextQuick(c.a, c.b), c.same) << exactText(c.a) << " " << exactText(c.b);
  }
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    // A mantissa in (-1, 1) scaled by 2^-1070 to 2^1020 reaches subnormals and large magnitudes of
    // both signs; b lies 0 to 40 ulps above a.
    double a = std::ldexp(std::uniform_real_distribution<double>(-1.0, 1.0)(random),
                          std::uniform_int_distribution<int>(-1070, 1020)(random));
    double b = a;
    int ulps = std::uniform_int_distribution<int>(0, 40)(random);
    for (int k = 0; k < ulps; ++k)
      b = std::nextafter(b, INFINITY);
    ASSERT_EQ(sameNumberTextQuick(a, b), sameNumberText(a, b))
        << exactText(a) << " " << exactText(b);
  }
}

}  // namespace
