#include "analysis/skip_decision.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/search_test_support.h"

namespace {

TEST(TrySkip, ProvesABlockOrLeavesTheEndAlone) {
  struct Case {
    std::vector<double> coefficients;
    double xa;
    double upper;
    double step;
    int signs[3];
    const char* end;  // the block's last position, or nullptr when nothing is skipped
  };
  const Case cases[] = {
      // The leading term: nothing pulls against x^2 for x > 0.
      {{1, 0, 1}, 1.0, 10.0, 1e-5, {+1, +1, +1}, "9.9999899997925077"},
      {{1, 0, 1}, 1e6, 1e7, 1.0, {+1, +1, +1}, "10000000"},  // up to upper exactly
      // The leading term until -4 may pull against x^2 (from |x| = 8 on).
      {{1, 0, -4}, -10.0, 10.0, 1e-5, {+1, -1, +1}, "-8.0000100000757151"},
      // The Taylor test between the zero at -2 and the extremum at 0.
      {{1, 0, -4}, -1.9, 10.0, 1e-5, {-1, -1, +1}, "-1.3075499999961187"},
      {{1, 0, -4}, -2.0001, 10.0, 1e-5, {+1, -1, +1}, nullptr},       // too close to the zero
      {{1, 0, 1}, 1.0, 1.0002, 1e-5, {+1, +1, +1}, nullptr},          // fewer than 32 positions
      {{1, 0, 1}, 1.0, 10.0, 1e-5, {+1, -1, +1}, nullptr},            // a wrong sign proves nothing
      {{1, 0, 0}, -1.0, 10.0, 1e-5, {+1, 0, +1}, nullptr},            // f' is 0 at the start
      {{2, 5}, -1.0, 10.0, 1e-3, {+1, +1, 0}, "9.9989999999998993"},  // f'' is 0 everywhere
  };
  for (const Case& c : cases) {
    Derivatives q = makeDerivatives(Polynomial{c.coefficients});
    SkipPlan plan;
    prepareSkipPlan(q, plan);
    double end = -1.0;
    bool skipped = trySkip(plan, q, c.xa, c.upper, c.step, c.signs, end);
    EXPECT_EQ(skipped ? exactText(end) : std::string("none"), c.end ? c.end : "none")
        << "start " << exactText(c.xa) << " upper " << exactText(c.upper);
  }
}

}  // namespace
