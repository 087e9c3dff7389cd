/*
 * Checks exactValueOf and roundRational in three ways. A table of texts gives each text's status
 * and its exact value as a reduced fraction. A table of fractions gives the double each must round
 * to. Random texts must agree with parseNumber: an accepted value rounds back to parseNumber's
 * double, and each refusal matches the infinity, NaN or 0 that parseNumber reads.
 */
#include "exact/typed_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "platform/number_text_test_support.h"

namespace {

std::string textOf(const fmpq_t v) {
  // Passing nullptr lets FLINT allocate the text, which must be released with flint_free.
  char* text = fmpq_get_str(nullptr, 10, v);
  std::string result(text);
  flint_free(text);
  return result;
}

struct ExactCase {
  const char* text;
  TypedValueStatus status;
  const char* value;
};

TEST(TypedNumber, KeepsTheValueTheDigitsDenote) {
  // A refused text must leave 0 in the result, as its "0" value checks. 2e-324 lies below half of
  // 2^-1074 (about 2.47e-324), so it rounds to 0. 1.8e308 lies above the largest double (about
  // 1.797e308). The smallest subnormal has a nullptr value because its fraction is too long for
  // the table; it is checked below.
  const ExactCase cases[] = {
      {"0.1", TYPED_OK, "1/10"},
      {"2.5d-1", TYPED_OK, "1/4"},
      {"-0.006", TYPED_OK, "-3/500"},
      {"1.000000002", TYPED_OK, "500000001/500000000"},
      {"00012.50e1", TYPED_OK, "125"},
      {"0x1.8p-3", TYPED_OK, "3/16"},
      {"&H1F", TYPED_OK, "31"},
      {"&H7FFFFFFFFFFFFFFF", TYPED_OK, "9223372036854775807"},
      {"&HFFFFFFFFFFFFFFFF", TYPED_OK, "-1"},
      {"-0", TYPED_OK, "0"},
      {"0e999999999999", TYPED_OK, "0"},
      {"abc", TYPED_OK, "0"},
      {"4.9406564584124654e-324", TYPED_OK, nullptr},
      {"2e-324", TYPED_TOO_SMALL, "0"},
      {"1e-400", TYPED_TOO_SMALL, "0"},
      {"1e-999999999", TYPED_TOO_SMALL, "0"},
      {"1.8e308", TYPED_NOT_FINITE, "0"},
      {"1e999999999", TYPED_NOT_FINITE, "0"},
      {"0x1p1024", TYPED_NOT_FINITE, "0"},
      {"-inf", TYPED_NOT_FINITE, "0"},
      {"nan", TYPED_NOT_FINITE, "0"},
  };
  for (const ExactCase& c : cases) {
    SCOPED_TRACE(c.text);
    Rational v;
    EXPECT_EQ(exactValueOf(parseNumberParts(c.text), v.v), c.status);
    if (c.value != nullptr) {
      EXPECT_EQ(textOf(v.v), c.value);
    }
  }
  // 10^-300 and the smallest subnormal, too long for the table.
  Rational v, expected;
  exactValueOf(parseNumberParts("1e-300"), v.v);
  fmpz_one(fmpq_numref(expected.v));
  fmpz_ui_pow_ui(fmpq_denref(expected.v), 10, 300);
  EXPECT_TRUE(fmpq_equal(v.v, expected.v));
  exactValueOf(parseNumberParts("4.9406564584124654e-324"), v.v);
  // The decimal text is not exactly 2^-1074, but it must round to it.
  EXPECT_EQ(roundRational(v.v), std::ldexp(1.0, -1074));
}

TEST(TypedNumber, RoundsRationalsToTheNearestDouble) {
  const struct {
    const char* value;
    double rounded;
  } cases[] = {
      {"1/3", 0.33333333333333331},
      {"-2/3", -0.66666666666666663},
      {"1/10", 0.1},
      {"0", 0.0},
      // 1 + 2^-53 is a tie: to even, 1; a hair above it rounds up.
      {"9007199254740993/9007199254740992", 1.0},
      {"18014398509481987/18014398509481984", 1.0000000000000002},
      {"1/1000000000000000000000", 1e-21},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    Rational v;
    fmpq_set_str(v.v, c.value, 10);
    EXPECT_EQ(roundRational(v.v), c.rounded);
  }
}

// The exact value and parseNumber's double round to each other on texts of
// every form, or the number is refused exactly when parseNumber reads an
// infinity, NaN, or 0 for digits that are not all 0.
TEST(TypedNumber, AgreesWithParseNumberOnRandomTexts) {
  // A fixed seed makes any failing text come back on every run.
  std::mt19937 random(2026);
  for (int i = 0; i < 50000; ++i) {
    const std::string text = randomNumberText(random);
    const double expected = parseNumber(text);
    Rational v;
    const TypedValueStatus status = exactValueOf(parseNumberParts(text), v.v);
    // The switch covers every status, so each refusal is matched against what parseNumber read.
    switch (status) {
      case TYPED_OK:
        ASSERT_EQ(roundRational(v.v), expected) << '"' << text << '"';
        break;
      case TYPED_NOT_FINITE:
        ASSERT_FALSE(std::isfinite(expected)) << '"' << text << '"';
        break;
      case TYPED_TOO_SMALL:
        ASSERT_EQ(expected, 0.0) << '"' << text << '"';
        break;
    }
  }
}

}  // namespace
