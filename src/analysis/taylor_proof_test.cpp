/*
 * Checks the Taylor sign test against hand-picked lists and blocks. Each case prepares a
 * TaylorProof, computes the Taylor coefficients at the block's start with taylorCoefficients, and
 * compares the verdict of taylorProvesSign with the expected one. The derivative cases take the
 * expansion of f, turn it into that of f' or f'' with derivedTaylorCoefficients, and prepare the
 * proof from the list derivePolynomial makes. The last tests check that asking for fewer
 * coefficients leaves the first ones as they are, and where prepareTaylorProof stops being usable.
 */
#include "analysis/taylor_proof.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/search_test_support.h"

namespace {

TEST(TaylorProvesSign, ProvesOnlyWhereTheMarginBeatsTheBound) {
  struct Case {
    std::vector<double> coefficients;
    double xa;
    double xb;
    int sign;
    bool proved;
  };
  // Coefficient k is (-1)^k C(20,k), with C(20,k) = 20! / (k! (20-k)!) from tgamma; the rounding
  // removes tgamma's error. For example, k = 1 gives -20 and k = 10 gives 184756.
  std::vector<double> powerOf20(21);  // (x - 1)^20
  for (int k = 0; k <= 20; ++k) {
    powerOf20[k] = (k % 2 ? -1.0 : 1.0) *
                   std::round(std::tgamma(21.0) / (std::tgamma(k + 1.0) * std::tgamma(21.0 - k)));
  }
  const Case cases[] = {
      {{1, 0, -4}, -10.0, -6.0, +1, true},
      {{1, 0, -4}, -10.0, -3.0, +1, false},  // true, but beyond what the Taylor bound shows
      {{1, 0, -4}, -10.0, -3.0, -1, false},  // wrong sign
      {{1, 0, -4}, -10.0, -1.0, +1, false},  // a root inside
      {{1, 0, -4}, -1.9, -1.3, -1, true},
      {{1, 0, -4}, -2.0000001, -1.99999, -1, false},
      {{1, 0, -4}, -1.9999999, -1.99999, -1, true},
      {powerOf20, -1.0, -0.99, +1, true},
      {powerOf20, -1.0, 0.0, +1, false},  // true, but beyond what the Taylor bound shows
      {powerOf20, 0.9, 0.95, +1, false},  // the value drowns in rounding error
      {{1e300, 0, 0, 0}, 1.0, 1.1, +1, true},
      {{1e300, 0, 0, 0}, 10.0, 10.5, +1, false},     // partial sums near the double range
      {{1e-310, 0}, 1.0, 1.5, +1, true},             // subnormal values
      {{1, -(1.0 + 0x1p-52)}, 0.5, 1.0, -1, false},  // margin of one unit only
      {{5}, -1e300, 1e300, +1, true},
      {powerPlus(201, -1.0), 0.5, 0.6, -1, true},
      {powerPlus(201, -1.0), -0.9, -0.85, -1, true},
      {powerPlus(201, -1.0), -0.99, -0.9, -1, false},   // true, but x^201 swings too much
      {powerPlus(201, -1.0), 0.999, 1.001, -1, false},  // the zero at 1
      {powerPlus(1000, 1.0), 0.1, 0.2, +1, true},
      {powerPlus(1000, 1.0), -0.5, 0.5, +1, false},  // the bound grows as 1.5^1000
      {powerPlus(1000, -1.0), 1.5, 1.6, +1, false},  // partial sums near the double range
  };
  for (const Case& c : cases) {
    TaylorProof proof;
    prepareTaylorProof(Polynomial{c.coefficients}, 0, proof);
    // taylorProvesSign needs a usable proof, so every list here must be finite and within
    // MAX_SKIP_DEGREE, or its verdict would mean nothing.
    ASSERT_TRUE(proof.usable);
    std::vector<Extended> taylor(proof.degree + 1);
    // All degree + 1 coefficients are asked for, because the tail in taylorProvesSign reads up to
    // taylor[degree].
    taylorCoefficients(proof, c.xa, proof.degree + 1, taylor.data());
    EXPECT_EQ(taylorProvesSign(proof, taylor.data(), c.xa, c.xb, c.sign), c.proved)
        << "degree " << proof.degree << " on [" << exactText(c.xa) << ", " << exactText(c.xb)
        << "] sign " << c.sign;
  }
}

TEST(TaylorProvesSign, DerivativesFromTheExpansionOfF) {
  struct Case {
    std::vector<double> coefficients;  // of f
    int derivations;
    double xa;
    double xb;
    int sign;
    bool proved;
  };
  const Case cases[] = {
      {{1, 0, -3, 0}, 1, -3.0, -2.0, +1, true},   // f' = 3x^2 - 3
      {{1, 0, -3, 0}, 1, -3.0, -0.5, +1, false},  // f' has a zero at -1
      {{1, 0, -3, 0}, 2, 0.1, 5.0, +1, true},     // f'' = 6x
      {{1, 0, -3, 0}, 2, -0.1, 5.0, +1, false},
      {{1, 0, -3, 0}, 2, -5.0, 0.0, -1, false},  // f''(0) = 0
      {{1, 0, -3, 0}, 2, -5.0, -0.2, -1, true},
  };
  for (const Case& c : cases) {
    Polynomial list{c.coefficients};
    TaylorProof fProof;
    prepareTaylorProof(list, 0, fProof);
    Polynomial derived = list;
    for (int j = 0; j < c.derivations; ++j) {
      Polynomial next;
      derivePolynomial(derived, next);
      derived = next;
    }
    TaylorProof proof;
    // The derivation count widens the proof's allowance for the extra rounding that
    // derivePolynomial gives each coefficient of the list.
    prepareTaylorProof(derived, c.derivations, proof);
    std::vector<Extended> taylor(fProof.degree + 1);
    std::vector<Extended> derivedTaylor(fProof.degree + 1);
    // The expansion is taken of f, not of the derived list, as the contract of taylorProvesSign
    // asks; the derivative's coefficients then come from k q_k and k(k-1) q_k.
    taylorCoefficients(fProof, c.xa, fProof.degree + 1, taylor.data());
    derivedTaylorCoefficients(taylor.data(), fProof.degree, c.derivations, derivedTaylor.data());
    EXPECT_EQ(taylorProvesSign(proof, derivedTaylor.data(), c.xa, c.xb, c.sign), c.proved)
        << "derivative " << c.derivations << " on [" << exactText(c.xa) << ", " << exactText(c.xb)
        << "]";
  }
}

TEST(TaylorCoefficients, FirstOnesAloneOrAll) {
  // (x - 1)^3 at 2: the value 1, then 3, 3 and 1.
  TaylorProof proof;
  prepareTaylorProof(Polynomial{{1, -3, 3, -1}}, 0, proof);
  Extended taylor[4];
  // With count 2 only min(2, 3) = 2 synthetic-division passes run, so taylor[2] and taylor[3] are
  // scratch here and go unchecked. With t = x - 2 the list is (t + 1)^3 = 1 + 3t + 3t^2 + t^3.
  taylorCoefficients(proof, 2.0, 2, taylor);
  EXPECT_EQ(static_cast<double>(taylor[0]), 1.0);
  EXPECT_EQ(static_cast<double>(taylor[1]), 3.0);
  taylorCoefficients(proof, 2.0, 4, taylor);
  EXPECT_EQ(static_cast<double>(taylor[0]), 1.0);
  EXPECT_EQ(static_cast<double>(taylor[1]), 3.0);
  EXPECT_EQ(static_cast<double>(taylor[2]), 3.0);
  EXPECT_EQ(static_cast<double>(taylor[3]), 1.0);
}

TEST(PrepareTaylorProof, UsableUpToTheDegreeLimit) {
  TaylorProof proof;
  // The degree limit is inclusive. The list one degree higher is refused, and so is the list with
  // an infinite coefficient, since usable also needs every coefficient finite.
  prepareTaylorProof(Polynomial{powerPlus(MAX_SKIP_DEGREE, 1.0)}, 0, proof);
  EXPECT_TRUE(proof.usable);
  prepareTaylorProof(Polynomial{powerPlus(MAX_SKIP_DEGREE + 1, 1.0)}, 0, proof);
  EXPECT_FALSE(proof.usable);
  prepareTaylorProof(Polynomial{{1, INFINITY, 1}}, 0, proof);
  EXPECT_FALSE(proof.usable);
}

}  // namespace
