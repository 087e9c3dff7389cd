#include "app/exact_refusal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/cp850_literal.h"

namespace {

// Coefficients, highest power first: lead x^power plus the terms.
std::vector<double> sparse(double lead, size_t power,
                           const std::vector<std::pair<size_t, double>>& terms) {
  std::vector<double> c(power + 1, 0.0);
  c[0] = lead;
  for (const auto& [p, a] : terms)
    c[power - p] = a;
  return c;
}

struct RefusalCase {
  const char* name;
  std::vector<double> coefficients;
  int64_t budget;
  ExactStatus status;
  std::string text;
};

// Each refusal as a small budget or a hard limit triggers it, with its
// text.
TEST(ExactRefusal, EachCauseHasItsOwnText) {
  const std::vector<RefusalCase> cases = {
      {"x^1001 - 1: beyond the degree limit", sparse(1, 1001, {{0, -1}}), MAX_ISOLATION_WORK,
       EXACT_TOO_LARGE,
       "Der Grad 1001 liegt über 1000: so große Polynome werden nicht exakt untersucht."_cp850},
      {"x^20 - 2 (2^500 x - 1)^2: zeros about 2^-5500 apart",
       sparse(1, 20, {{2, -std::ldexp(1.0, 1001)}, {1, std::ldexp(1.0, 502)}, {0, -2}}),
       MAX_ISOLATION_WORK, EXACT_TOO_CLOSE,
       "Punkte dieses Polynoms liegen näher als 2^-4096 ihrer Größe beieinander oder an einer "
       "Rundungsgrenze: so enge Punkte werden nicht exakt untersucht."_cp850},
      // The budget runs out deep in the splits between the two zeros
      // 1.4e-153 apart near 1/1000.
      {"x^100 - 2 (1000 x - 1)^2 on a small budget",
       sparse(1, 100, {{2, -2e6}, {1, 4000}, {0, -2}}), 30000000, EXACT_TOO_COSTLY_CLOSE,
       "Punkte dieses Polynoms liegen so nah beieinander, dass ihre exakte Trennung zu lange "
       "bräuchte: sie wird abgebrochen."_cp850},
      // Zeros near 1e600 and 1e-16: thousands of bits apart.
      {"1e-300 x^20 - 1e300 x^19 + x - 1 on a small budget",
       sparse(1e-300, 20, {{19, -1e300}, {1, 1}, {0, -1}}), 1000000, EXACT_TOO_COSTLY_WIDE,
       "Die Punkte dieses Polynoms reichen über zu viele Größenordnungen: ihre exakte Trennung "
       "bräuchte zu lange und wird abgebrochen."_cp850},
      // Zeros of Wilkinson-like size, neither close nor far apart.
      {"(x - 1) (x - 2) ... (x - 6) on a tiny budget",
       {1, -21, 175, -735, 1624, -1764, 720},
       1000,
       EXACT_TOO_COSTLY,
       "Die exakte Trennung der Punkte dieses Polynoms braucht mehr Rechenzeit, als ihr zusteht: "
       "sie wird abgebrochen."_cp850},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ExactAnalysis a = analyseExactly(Polynomial{c.coefficients}, -1e300, 1e300, c.budget);
    EXPECT_EQ(a.status, c.status);
    EXPECT_EQ(exactRefusalText(a.status, c.coefficients.size() - 1), c.text);
  }
}

TEST(ExactRefusal, AnalysedPolynomialsHaveNoText) {
  EXPECT_EQ(exactRefusalText(EXACT_OK, 3), "");
  EXPECT_EQ(exactRefusalText(EXACT_ZERO_POLYNOMIAL, 0), "");
}

}  // namespace
