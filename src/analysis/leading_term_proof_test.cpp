#include "analysis/leading_term_proof.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/search_test_support.h"

namespace {

TEST(LeadingTermProvesSign, SettlesTheSignFarFromZero) {
  struct Case {
    std::vector<double> coefficients;
    double xa;
    double xb;
    int sign;
    bool proved;
  };
  const double huge = 1e300;
  const Case cases[] = {
      {{huge, huge, huge, huge}, 4.0, 1e7, +1, true},   // values overflow to +inf
      {{huge, huge, huge, huge}, 1e-3, 1e7, +1, true},  // no term pulls back for x > 0
      {{huge, huge, huge, huge}, -1e7, -4.0, -1, true},
      {{huge, huge, huge, huge}, -1e7, -4.0, +1, false},  // wrong sign
      {{huge, huge, huge, huge}, -1e7, -1.5, -1, true},
      {{huge, huge, huge, huge}, -1e7, -1.2, -1, false},  // x + 1 and x^3 + 1 pull back
      {{huge, huge, huge, huge}, -1.0, 1.0, -1, false},   // 0 inside
      {{1, 0, -4}, 2.5, 3.0, +1, true},
      {{1, 0, -4}, -3.0, -2.5, +1, true},
      {{1, 0, -4}, 1.9, 3.0, +1, false},    // a root inside
      {{0, 0, 1, -4}, 5.0, 6.0, +1, true},  // leading zeros drop out
      {{0, 0, 1, -4}, -6.0, -5.0, -1, true},
      {{INFINITY, 2, 1}, 1e-300, 1e300, +1, true},  // a derivative list past the double range
      {{INFINITY, 2, 1}, -1e300, -1e-300, +1, true},
      {{1, INFINITY, 1}, 2.0, 3.0, +1, false},  // inf - inf can be NaN
      {{1e-320, 0, 0}, 2.0, 3.0, +1, true},     // subnormal values
      {{1e-320, -1e-320}, 1.01, 2.0, +1, true},
      {{1e-320, -1e-320}, 1.0, 2.0, +1, false},  // exactly 0 at 1
      {{5}, -1.0, 1.0, +1, true},
      {{5}, -1.0, 1.0, -1, false},
      {{0, 0}, 1.0, 2.0, +1, false},
      {powerPlus(1000, -1.0), 1.01, 1e300, +1, true},  // degree 1000, overflowing
      {powerPlus(1000, -1.0), -1e300, -1.01, +1, true},
      {powerPlus(1000, -1.0), 1.0, 2.0, +1, false},      // the zero at 1
      {powerPlus(999, 1e-300), -1e3, -1e-2, -1, false},  // 1e-300 outweighs x^999 at -0.01
      {powerPlus(999, 1.0), -2.0, -1.5, -1, true},
      {powerPlus(MAX_SKIP_DEGREE + 1, 1.0), 2.0, 3.0, +1, false},  // beyond the limit
  };
  for (const Case& c : cases) {
    LeadingTermProof proof;
    prepareLeadingTermProof(Polynomial{c.coefficients}, proof);
    EXPECT_EQ(leadingTermProvesSign(proof, c.xa, c.xb, c.sign), c.proved)
        << "list of " << c.coefficients.size() << " starting " << exactText(c.coefficients[0])
        << " on [" << exactText(c.xa) << ", " << exactText(c.xb) << "] sign " << c.sign;
  }
}

TEST(LeadingTermProvesSign, DerivativeListsWithOverflowedCoefficients) {
  // f = 1e308 x^3 + x^2 + x + 1: f' = (inf, 2, 1) and f'' = (inf, 2) as
  // derivePolynomial stores them.
  Polynomial f{{1e308, 1, 1, 1}};
  Polynomial d1;
  Polynomial d2;
  derivePolynomial(f, d1);
  derivePolynomial(d1, d2);
  struct Case {
    const Polynomial* list;
    double xa;
    double xb;
    int sign;
    bool proved;
  };
  const Case cases[] = {
      {&f, 1e-90, 1e7, +1, true},  {&f, -1e7, -1e-90, -1, true}, {&f, -1e7, -1e-110, -1, false},
      {&d1, -1e7, -0.5, +1, true}, {&d1, 0.5, 1e7, +1, true},    {&d2, -1e7, -0.5, -1, true},
      {&d2, 0.5, 1e7, +1, true},   {&d2, -0.5, 0.5, +1, false},
  };
  for (const Case& c : cases) {
    LeadingTermProof proof;
    prepareLeadingTermProof(*c.list, proof);
    EXPECT_EQ(leadingTermProvesSign(proof, c.xa, c.xb, c.sign), c.proved)
        << "list of " << c.list->coefficients.size() << " on [" << exactText(c.xa) << ", "
        << exactText(c.xb) << "] sign " << c.sign;
  }
}

}  // namespace
