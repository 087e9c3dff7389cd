#include "analysis/scan_positions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "analysis/search_test_support.h"
#include "platform/extended_arithmetic.h"

namespace {

double repeatedAddition(double x, double step, int64_t count) {
  for (int64_t i = 0; i < count; ++i)
    x = extendedAdd(x, step);
  return x;
}

TEST(AdvanceScanPositions, EqualsRepeatedRoundedAddition) {
  struct Case {
    double start;
    double step;
    int64_t count;
  };
  const Case cases[] = {
      {-10.0, 0.00001, 2000000},        // the default scan, across 0
      {-10.0, 0.0000001, 3000000},      // many positions per binade
      {1.0, 0.1, 1000},                 // crosses several binades
      {-1e-3, 3e-9, 700000},            // across 0 with tiny binades
      {1e15, 0.2, 100000},              // increments of 1 and 2 units
      {-1e15, 0.1875, 100000},          // tie: the increment alternates, then settles
      {4503599627370496.0, 1.0, 5000},  // spacing 1, step exactly one unit
      {4503599627370497.0, 1.5, 5000},  // tie at every position
      {0.0, 1e-300, 1000},              // starts at 0
      {-0x1p-1000, 0x1p-1060, 3000},    // near the smallest magnitudes
      {1e300, 1e290, 2000},             // huge positions
  };
  for (const Case& c : cases) {
    EXPECT_EQ(exactText(advanceScanPositions(c.start, c.step, c.count)),
              exactText(repeatedAddition(c.start, c.step, c.count)))
        << "start " << exactText(c.start) << " step " << exactText(c.step) << " count " << c.count;
  }
  // The last position of the default scan, as the scan itself reaches it.
  EXPECT_EQ(exactText(advanceScanPositions(-10.0, 0.00001, 2000000)), "9.999999999581183");
}

TEST(AdvanceScanPositions, RandomStartsAndSteps) {
  std::mt19937_64 random(20240611);
  for (int i = 0; i < 300; ++i) {
    double start = std::ldexp(std::uniform_real_distribution<double>(-1.0, 1.0)(random),
                              std::uniform_int_distribution<int>(-30, 30)(random));
    double step = std::fabs(start) *
                  std::ldexp(1.0, std::uniform_int_distribution<int>(-50, -3)(random)) *
                  std::uniform_real_distribution<double>(0.5, 1.5)(random);
    int64_t count = std::uniform_int_distribution<int64_t>(1, 200000)(random);
    ASSERT_EQ(exactText(advanceScanPositions(start, step, count)),
              exactText(repeatedAddition(start, step, count)))
        << "start " << exactText(start) << " step " << exactText(step) << " count " << count;
  }
}

}  // namespace
