// Certified signs in hardware numbers: literal cases at and beside roots,
// the limits of their domain, and a check against exact rational
// arithmetic on random polynomials and points close to their roots.
#include "exact/hardware_sign.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "exact/exact_test_support.h"

namespace {

Dyadic dyadic(double x) {
  Dyadic d;
  arf_set_d(d.v, x);
  return d;
}

// The exact sign of q at the binary fraction t.
int exactSign(const fmpz_poly_t q, const arf_t t) {
  Rational at, value;
  arf_get_fmpq(at.v, t);
  fmpz_poly_evaluate_fmpq(value.v, q, at.v);
  return fmpq_sgn(value.v);
}

TEST(HardwareSign, DecidesWhereTheRoundingAllowsAndNowhereElse) {
  struct Case {
    const char* name;
    std::vector<long> q;  // highest power first
    double t;
    int inDoubles;
    int inPairs;
  };
  const Case cases[] = {
      {"far from the roots", {1, 0, -2}, 1.5, 1, 1},
      {"below the root", {1, 0, -2}, 1.25, -1, -1},
      // The double nearest sqrt(2) lies 9.7e-17 above it: q is 2.7e-16
      // there, below the doubles' noise but far above that of pairs.
      {"the double nearest sqrt 2", {1, 0, -2}, 1.4142135623730951, 0, 1},
      {"an exact root", {1, -3}, 3, 0, 0},
      {"Wilkinson 10 at its root 7",
       {1, -55, 1320, -18150, 157773, -902055, 3416930, -8409500, 12753576, -10628640, 3628800},
       7,
       0,
       0},
      {"Wilkinson 10 beside 7",
       {1, -55, 1320, -18150, 157773, -902055, 3416930, -8409500, 12753576, -10628640, 3628800},
       7 + 0x1p-40,
       0,
       -1},
      {"t too small for the powers", {1, 0, -2}, 0x1p-600, 0, 0},
      {"degree 0 is left to the caller", {5}, 1, 0, 0},
  };
  for (const Case& c : cases) {
    IntPoly q = integerPolynomial(c.q);
    Dyadic t = dyadic(c.t);
    EXPECT_EQ(signInDoubles(hardwareCoefficientsOf(q.v), t.v), c.inDoubles) << c.name;
    EXPECT_EQ(signInPairs(hardwareCoefficientsOf(q.v), t.v), c.inPairs) << c.name;
  }
}

TEST(HardwareSign, LeavesNumbersBeyondTheirWidthToTheCaller) {
  // A coefficient of 2^60 is no double; t with 107 bits is no pair.
  IntPoly q = integerPolynomial({1, 0, -2});
  fmpz_set_ui(q.v->coeffs + 2, 1);
  fmpz_mul_2exp(q.v->coeffs + 2, q.v->coeffs + 2, 60);
  Dyadic t = dyadic(1.5);
  EXPECT_EQ(signInDoubles(hardwareCoefficientsOf(q.v), t.v), 0);
  EXPECT_EQ(signInPairs(hardwareCoefficientsOf(q.v), t.v), 1);
  Dyadic wide, tail;
  arf_set_si_2exp_si(tail.v, 1, -106);
  arf_add(wide.v, t.v, tail.v, ARF_PREC_EXACT, ARF_RND_DOWN);
  EXPECT_EQ(signInPairs(hardwareCoefficientsOf(q.v), wide.v), 0);
}

// c x + 1 with c = sign (2^high + 2^low): the conversion says where its
// pairs hold the coefficients exactly and brings huge ones into range, and
// the signs decline whatever is not exact rather than round or overflow.
TEST(HardwareSign, ConvertsCoefficientsOnceAndDeclinesWhatIsNotExact) {
  struct Case {
    const char* name;
    int sign;
    ulong high;
    ulong low;
    bool exactDoubles;
    bool exactPairs;
    slong excessBits;
    DoubleDouble lead;  // c's pair
    double constant;    // 1's pair, hi
    int inDoubles;      // the signs at 1.5
    int inPairs;
  };
  const Case cases[] = {
      {"2^52 + 2^51, 53 bits", 1, 52, 51, true, true, 0, {0x1p52 + 0x1p51, 0}, 1, 1, 1},
      {"2^52 + 2^52, 54 bits", 1, 52, 52, false, true, 0, {0x1p53, 0}, 1, 0, 1},
      {"2^53 + 1, a pair", 1, 53, 0, false, true, 0, {0x1p53, 1}, 1, 0, 1},
      {"-(2^104 + 2), a pair", -1, 104, 1, false, true, 0, {-0x1p104, -2}, 1, 0, -1},
      {"2^105 + 1, 106 bits", 1, 105, 0, false, false, 0, {0x1p105, 1}, 1, 0, 0},
      {"2^1100 + 2^1100, beyond doubles", 1, 1100, 1100, false, false, 702, {0x1p399, 0}, 0, 0, 0},
      {"-(2^2000 + 2^1990)",
       -1,
       2000,
       1990,
       false,
       false,
       1601,
       {-(0x1p399 + 0x1p389), 0},
       0,
       0,
       0},
  };
  const Dyadic t = dyadic(1.5);
  for (const Case& c : cases) {
    BigInt lead, part;
    fmpz_one(lead.v);
    fmpz_mul_2exp(lead.v, lead.v, c.high);
    fmpz_one(part.v);
    fmpz_mul_2exp(part.v, part.v, c.low);
    fmpz_add(lead.v, lead.v, part.v);
    if (c.sign < 0) fmpz_neg(lead.v, lead.v);
    IntPoly q;
    fmpz_poly_set_coeff_fmpz(q.v, 1, lead.v);
    fmpz_poly_set_coeff_si(q.v, 0, 1);
    const HardwareCoefficients h = hardwareCoefficientsOf(q.v);
    ASSERT_EQ(h.pairs.size(), 2u) << c.name;
    EXPECT_EQ(h.exactDoubles, c.exactDoubles) << c.name;
    EXPECT_EQ(h.exactPairs, c.exactPairs) << c.name;
    EXPECT_EQ(h.excessBits, c.excessBits) << c.name;
    EXPECT_EQ(h.pairs[1].hi, c.lead.hi) << c.name;
    EXPECT_EQ(h.pairs[1].lo, c.lead.lo) << c.name;
    EXPECT_EQ(h.pairs[0].hi, c.constant) << c.name;
    EXPECT_EQ(signInDoubles(h, t.v), c.inDoubles) << c.name;
    EXPECT_EQ(signInPairs(h, t.v), c.inPairs) << c.name;
  }
  const HardwareCoefficients none = hardwareCoefficientsOf(IntPoly().v);
  EXPECT_TRUE(none.pairs.empty());
  EXPECT_EQ(signInDoubles(none, t.v), 0);
  EXPECT_EQ(signInPairs(none, t.v), 0);
}

// Random integer polynomials (degree 1 to 40, coefficients up to 2^84)
// at random binary fractions, many of them within 2^-20 to 2^-100 of a
// root a / 2^k that the polynomial is given on purpose: every sign the
// hardware decides must be the exact one, and most far ones are decided.
TEST(HardwareSign, AgreesWithExactArithmeticOnRandomInput) {
  std::mt19937_64 random(20261213);
  auto below = [&](uint64_t n) { return random() % n; };
  long decidedInPairs = 0, farInPairs = 0;
  for (int round = 0; round < 3000; ++round) {
    const slong degree = 1 + static_cast<slong>(below(40));
    IntPoly q;
    BigInt c;
    for (slong i = 0; i < degree; ++i) {
      fmpz_set_ui(c.v, random() >> 20);
      fmpz_mul_2exp(c.v, c.v, below(40));
      if (below(2)) fmpz_neg(c.v, c.v);
      fmpz_poly_set_coeff_fmpz(q.v, i, c.v);
    }
    // Times (2^k x - a): a root at a / 2^k.
    const slong k = static_cast<slong>(below(8));
    const long a = static_cast<long>(below(2000)) - 1000;
    IntPoly factor, product;
    fmpz_poly_set_coeff_si(factor.v, 0, -a);
    fmpz_poly_set_coeff_si(factor.v, 1, 1L << k);
    fmpz_poly_mul(product.v, q.v, factor.v);
    Dyadic t;
    arf_set_si_2exp_si(t.v, a, -k);
    const bool far = below(3) == 0;
    Dyadic offset;
    arf_set_si_2exp_si(offset.v, static_cast<long>(below(1000)) - 500,
                       far ? -static_cast<slong>(below(8)) : -20 - static_cast<slong>(below(80)));
    arf_add(t.v, t.v, offset.v, ARF_PREC_EXACT, ARF_RND_DOWN);
    const int exact = exactSign(product.v, t.v);
    const int inDoubles = signInDoubles(hardwareCoefficientsOf(product.v), t.v);
    const int inPairs = signInPairs(hardwareCoefficientsOf(product.v), t.v);
    if (inDoubles != 0) {
      ASSERT_EQ(inDoubles, exact) << round;
    }
    if (inPairs != 0) {
      ASSERT_EQ(inPairs, exact) << round;
    }
    decidedInPairs += inPairs != 0;
    farInPairs += far && inPairs != 0;
  }
  EXPECT_GT(decidedInPairs, 1000);
  EXPECT_GT(farInPairs, 500);
}

}  // namespace
