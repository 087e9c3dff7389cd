/*
 * Tests the text forms against fixed expectations: a table of (a + b*sqrt(d))/c cases for
 * quadraticText, rationals in lowest terms, the rational-pair overload put over one denominator,
 * typedRationalText choosing a decimal or a fraction, and typedPolynomialText's layout. Each test
 * builds FLINT values from longs or strings through the BigInt, Rational and RationalPoly wrappers
 * and streams the failing case's inputs beside the expectation.
 */
#include "exact/exact_form_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One row of the table: the four inputs as longs, set into fmpz values, and the exact text
// expected.
struct QuadraticCase {
  long a, b, c, d;
  const char* text;
};

// (a + b*sqrt(d))/c.
const QuadraticCase QUADRATIC_CASES[] = {
    {0, 1, 1, 2, "sqrt(2)"},
    {0, -1, 1, 2, "-sqrt(2)"},
    {0, 2, 1, 2, "2*sqrt(2)"},
    {0, -2, 1, 2, "-2*sqrt(2)"},
    {0, -1, 3, 3, "-sqrt(3)/3"},
    {0, 2, 6, 3, "sqrt(3)/3"},        // common factor 2
    {0, 2, 3, 3, "2*sqrt(3)/3"},      // b > 1 and c > 1
    {3, -1, 2, 5, "(3-sqrt(5))/2"},   // a sum over c > 1
    {-3, 1, -2, 5, "(3-sqrt(5))/2"},  // negative denominator
    {-1, -1, 2, 5, "(-1-sqrt(5))/2"},
    {1, 1, 1, 2, "1+sqrt(2)"},  // denominator 1
    {-1, 1, 1, 2, "-1+sqrt(2)"},
    {2, -4, 2, 7, "1-2*sqrt(7)"},  // denominator 1 after reduction
    {4, 6, 4, 10, "(2+3*sqrt(10))/2"},
    {5, 0, 3, 2, "5/3"},  // no root term
    {-10, 0, 4, 2, "-5/2"},
    {0, 0, 7, 2, "0"},
    {1, 2, 3, 1, "1"},  // sqrt(1) = 1 is rational
    {1, 2, 4, 1, "3/4"},
    {1, 2, 3, 0, "1/3"},  // sqrt(0) = 0
    {0, 6, -1, 1, "-6"},
};

TEST(QuadraticText, ReducedFormOfEachCase) {
  for (const QuadraticCase& t : QUADRATIC_CASES) {
    BigInt a, b, c, d;
    fmpz_set_si(a.v, t.a);
    fmpz_set_si(b.v, t.b);
    fmpz_set_si(c.v, t.c);
    fmpz_set_si(d.v, t.d);
    // The message rebuilds the inputs of a failing row, since the table has no names and the
    // expected text alone would not show which row it was.
    EXPECT_EQ(quadraticText(a.v, b.v, c.v, d.v), t.text)
        << "(" << t.a << " + " << t.b << " sqrt(" << t.d << "))/" << t.c;
  }
}

struct RationalCase {
  long p, q;
  const char* text;
};

TEST(RationalText, LowestTermsWithTheSignInFront) {
  const RationalCase cases[] = {
      {3, 1, "3"}, {-1, 2, "-1/2"}, {2, -4, "-1/2"}, {0, 5, "0"}, {-6, -4, "3/2"},
  };
  for (const RationalCase& t : cases) {
    Rational q;
    // The denominator is passed as its magnitude and the sign folded in by negating afterwards:
    // {2, -4} sets 2/4, negated gives the expected -1/2.
    fmpq_set_si(q.v, t.p, static_cast<ulong>(t.q < 0 ? -t.q : t.q));
    if (t.q < 0) fmpq_neg(q.v, q.v);
    EXPECT_EQ(rationalText(q.v), t.text) << t.p << "/" << t.q;
  }
}

TEST(QuadraticText, RationalPartsOverOneDenominator) {
  // 1/2 - 1/3 sqrt(5) = (3 - 2 sqrt(5))/6; -5/9 + 0 sqrt(3) = -5/9.
  Rational u, v;
  BigInt d;
  fmpq_set_si(u.v, 1, 2);
  fmpq_set_si(v.v, -1, 3);
  fmpz_set_ui(d.v, 5);
  // 1/2 and -1/3 over the common denominator 6 give a = 3, b = -2, c = 6; their gcd is 1, so
  // nothing cancels.
  EXPECT_EQ(quadraticText(u.v, v.v, d.v), "(3-2*sqrt(5))/6");
  fmpq_set_si(u.v, -5, 9);
  fmpq_zero(v.v);
  fmpz_set_ui(d.v, 3);
  EXPECT_EQ(quadraticText(u.v, v.v, d.v), "-5/9");
  // Big numbers keep every digit.
  fmpz_set_str(fmpq_numref(u.v), "123456789012345678901234567890", 10);
  fmpz_one(fmpq_denref(u.v));
  // A v of 1 leaves the root term as a bare sqrt(2) after the integer's full digits.
  fmpq_set_si(v.v, 1, 1);
  fmpz_set_ui(d.v, 2);
  EXPECT_EQ(quadraticText(u.v, v.v, d.v), "123456789012345678901234567890+sqrt(2)");
}

}  // namespace

namespace {

// The rational that fmpq_set_str reads from "p/q" or "p".
Rational rationalFrom(const char* text) {
  Rational q;
  fmpq_set_str(q.v, text, 10);
  // Canonicalised so the value is in lowest terms with a positive denominator, the form fmpq_equal
  // compares in.
  fmpq_canonicalise(q.v);
  return q;
}

}  // namespace

TEST(TypedRationalText, DecimalWhereItIsExactFractionOtherwise) {
  const struct {
    const char* value;
    const char* text;
  } cases[] = {
      {"1/10", "0.1"},
      {"-1/2", "-0.5"},
      {"3", "3"},
      {"0", "0"},
      {"1/3", "1/3"},
      {"-2/3", "-2/3"},
      {"500000001/500000000", "1.000000002"},
      {"1/1000000000000000000000000", "1e-24"},
      {"12345678901234567/10", "12345678901234567/10"},  // more digits than a double keeps
  };
  for (const auto& t : cases) {
    Rational q = rationalFrom(t.value);
    // 1/10 prints as 0.1, whose digits read back as exactly 1/10; no decimal of 1/3's nearest
    // double denotes 1/3, so it falls back to the fraction.
    EXPECT_EQ(typedRationalText(q.v), t.text) << t.value;
  }
}

TEST(TypedPolynomialText, TheScanReportsLayoutWithTheTypedNumbers) {
  const struct {
    std::vector<const char*> coefficients;  // highest power first
    const char* text;
  } cases[] = {
      {{"-1/2", "0", "3", "0"}, " -0.5x^3 +0x^2 +3x +0"},
      {{"1", "-3/5", "11/100", "-3/500"}, " x^3 -0.6x^2 +0.11x -0.006"},
      {{"1/3", "-1", "1"}, " (1/3)x^2 -1x +1"},
      {{"0", "1", "-2/3"}, " 0x^2 +x -2/3"},  // a leading zero as typed
      {{"7"}, " +7"},
  };
  for (const auto& t : cases) {
    RationalPoly f;
    const size_t n = t.coefficients.size();
    for (size_t i = 0; i < n; ++i) {
      Rational c = rationalFrom(t.coefficients[i]);
      // Index i of the list holds power n - 1 - i, so the first string is the highest power.
      fmpq_poly_set_coeff_fmpq(f.v, static_cast<slong>(n - 1 - i), c.v);
    }
    // n is passed rather than the degree, so a leading typed zero such as " 0x^2" still shows; a
    // single "7" gives the constant's forced sign, " +7".
    EXPECT_EQ(typedPolynomialText(f.v, n), t.text) << t.text;
  }
}
