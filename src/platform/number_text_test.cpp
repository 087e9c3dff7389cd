/*
 * Tests the number text forms with worked examples and seeded random sweeps: formatNumber against
 * fixed texts and against snprintf's "%.16g", shortestNumberText against fixed texts, parseNumber
 * against fixed inputs and as the reader of formatNumber's output, and parseNumberParts against
 * exact parts and against parseNumber on random text, prefix by prefix.
 */
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/number_text_test_support.h"

namespace {

struct FormatCase {
  double value;
  const char* text;
};

TEST(FormatNumber, WorkedExamples) {
  // Sixteen digits hide the last bits: 1 + 2^-52 prints "1" and 0.1 + 0.2 prints "0.3";
  // 9999999999999999 rounds up to 1e+16, and the double just below 1e-4 takes exponent form
  // because its decimal exponent is -5.
  const FormatCase cases[] = {
      {0.1, "0.1"},
      {1.0 / 3.0, "0.3333333333333333"},
      {2.0 / 3.0, "0.6666666666666666"},
      {0.1 + 0.2, "0.3"},
      {1.0 + std::ldexp(1.0, -52), "1"},
      {-2.5, "-2.5"},
      {0.0, "0"},
      {-0.0, "-0"},
      {100.0, "100"},
      {1e-4, "0.0001"},
      {std::nextafter(1e-4, 0.0), "9.999999999999999e-05"},
      {1e-5, "1e-05"},
      {-1.5e-7, "-1.5e-07"},
      {1e15, "1000000000000000"},
      {1e16, "1e+16"},
      {9999999999999999.0, "1e+16"},
      {2.718281828459045, "2.718281828459045"},
      {3.141592653589793, "3.141592653589793"},
      {1e300, "1e+300"},
      {4.9406564584124654e-324, "4.940656458412465e-324"},
      {123456789012345678.0, "1.234567890123457e+17"},
      {0.00012345678901234567, "0.0001234567890123457"},
  };
  for (const FormatCase& c : cases)
    EXPECT_EQ(formatNumber(c.value), c.text) << c.text;
}

// The conversion must agree with C's "%.16g" for every double; sweep random
// bit patterns and the decimal boundaries where the notation switches.
TEST(FormatNumber, MatchesPrintfG16) {
  std::mt19937_64 random(12345);
  char expected[64];
  // ASSERT_EQ inside the lambda leaves only the lambda, so the sweep goes on after a mismatch.
  auto check = [&](double v) {
    std::snprintf(expected, sizeof expected, "%.16g", v);
    ASSERT_EQ(formatNumber(v), expected) << expected;
  };
  for (int i = 0; i < 200000; ++i) {
    uint64_t bits = random();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    // Random bits also give NaN and infinity patterns; those are skipped, so only finite texts
    // meet printf.
    if (std::isfinite(v)) check(v);
  }
  // Each power of ten from the subnormal range up to 1e308, with both neighbours, where the digit
  // count and the notation of %g change.
  for (int e = -310; e <= 308; ++e) {
    double p = std::pow(10.0, e);
    check(p);
    check(std::nextafter(p, 0.0));
    check(std::nextafter(p, INFINITY));
    check(-p);
  }
}

// The printed texts are compared, not the values: 1 and 1 + 2^-52 both print "1", while -0 keeps
// its sign and the neighbour of 9 prints 9.000000000000002.
TEST(FormatNumber, SameTextMeansSixteenDigits) {
  EXPECT_TRUE(sameNumberText(1.0, 1.0 + std::ldexp(1.0, -52)));
  EXPECT_FALSE(sameNumberText(0.0, -0.0));
  EXPECT_FALSE(sameNumberText(9.0, std::nextafter(9.0, 10.0)));
  EXPECT_TRUE(sameNumberText(0.1 + 0.2, 0.3));
}

// The shortest digits, positional unless the exponent form is shorter
// (a tie keeps the positional form: 0.000123 against 1.23e-04).
TEST(ShortestNumberText, WorkedExamples) {
  // 1e+15 beats the sixteen characters of 1000000000000000, 0.1 + 0.2 needs seventeen digits, and
  // a whole number beyond 2^53 shows its exact digits.
  const struct {
    double x;
    const char* text;
  } cases[] = {
      {0.0, "0"},
      {0.1, "0.1"},
      {-2.5, "-2.5"},
      {100.0, "100"},
      {12345.0, "12345"},
      {0.000123, "0.000123"},
      {1.5e-7, "1.5e-07"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1e15, "1e+15"},
      {1e16, "1e+16"},
      {123456789012345680000.0, "123456789012345683968"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {5e-324, "5e-324"},
      {-1.4142135623730951, "-1.4142135623730951"},
      {4294967296.0, "4294967296"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(shortestNumberText(c.x), c.text) << c.text;
}

struct ParseCase {
  const char* text;
  double value;
};

TEST(ParseNumber, WorkedExamples) {
  const double inf = std::numeric_limits<double>::infinity();
  // No readable start gives 0 ("- 5", ".", "abc"), a bare exponent letter is left unread ("1e"),
  // "," ends a number, and "&H10000000000000001" wraps to 1. A tab in front of "&" sends the text
  // to strtod, which finds no number there.
  const ParseCase cases[] = {
      {"3.5", 3.5},
      {"   -2", -2.0},
      {"+7", 7.0},
      {".5", 0.5},
      {"5.", 5.0},
      {"1e3", 1000.0},
      {"1D3", 1000.0},
      {"2.5d-1", 0.25},
      {"1e-005", 1e-5},
      {"1e", 1.0},
      {"1e+", 1.0},
      {"3,5", 3.0},
      {"12abc", 12.0},
      {"abc", 0.0},
      {"", 0.0},
      {"- 5", 0.0},
      {"-", 0.0},
      {".", 0.0},
      {"&H1F", 31.0},
      {"&hff", 255.0},
      {"&O17", 15.0},
      {"&17", 15.0},
      {"&B101", 5.0},
      {"&B2", 0.0},
      {"&HFFFFFFFFFFFFFFFF", -1.0},
      {"&H10000000000000001", 1.0},
      {"&H8000000000000000", -9223372036854775808.0},
      {"&", 0.0},
      {"&H", 0.0},
      {"&H-1", 0.0},
      {"\t&H10", 0.0},
      {"  &H10", 16.0},
      {"0x10", 16.0},
      {"0x1p4", 16.0},
      {"\t 42", 42.0},
      {"inf", inf},
      {"-Infinity", -inf},
      {"1e999", inf},
      {"-1e999", -inf},
      {"1e-999", 0.0},
      {"4e-320", 4e-320},
      {"0.1", 0.1},
      {"-0", -0.0},
      {"1.2.3", 1.2},
      {"--5", 0.0},
  };
  for (const ParseCase& c : cases) {
    double v = parseNumber(c.text);
    EXPECT_EQ(v, c.value) << '"' << c.text << '"';
    // EXPECT_EQ holds -0 equal to +0, so the sign bit is checked apart: "-0" stays negative, "--5"
    // gives +0.
    EXPECT_EQ(std::signbit(v), std::signbit(c.value)) << '"' << c.text << '"';
  }
  EXPECT_TRUE(std::isnan(parseNumber("nan")));
  EXPECT_TRUE(std::isnan(parseNumber("NaN(123)")));
}

TEST(ParseNumber, ReadsBackEveryFormattedText) {
  std::mt19937_64 random(777);
  for (int i = 0; i < 100000; ++i) {
    uint64_t bits = random();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    if (!std::isfinite(v)) continue;
    std::string text = formatNumber(v);
    char* end = nullptr;
    // strtod's reading of the printed text is the reference value.
    double expected = std::strtod(text.c_str(), &end);
    ASSERT_EQ(parseNumber(text), expected) << text;
    // Sixteen digits keep the value to within one part in 10^15.
    ASSERT_LE(std::fabs(expected - v), std::fabs(v) * 1e-15) << text;
  }
  // Sixteen digits do not always round-trip: 0.1 + 0.2 prints 0.3, which reads back as the nearest
  // double to 0.3.
  EXPECT_NE(parseNumber(formatNumber(0.1 + 0.2)), 0.1 + 0.2);
  EXPECT_EQ(parseNumber(formatNumber(0.1 + 0.2)), 0.3);
}

struct PartsCase {
  const char* text;
  NumberForm form;
  bool negative;
  const char* digits;
  int radix;
  int64_t exponent;
  size_t length;
};

TEST(ParseNumberParts, SplitsWhatParseNumberReads) {
  // The exponent joins the point and the letter: "0.1" is 01 × 10^-1 and "0x1.8p3" is 0x18 × 2^(3
  // - 4) = 12. "0x" without a hex digit reads only the 0, and huge exponents are held at
  // ±NUMBER_EXPONENT_LIMIT.
  const PartsCase cases[] = {
      {"0.1", NUMBER_FINITE, false, "01", 10, -1, 3},
      {"  -2.5d-1x", NUMBER_FINITE, true, "25", 10, -2, 9},
      {"1e-300", NUMBER_FINITE, false, "1", 10, -300, 6},
      {"+7", NUMBER_FINITE, false, "7", 10, 0, 2},
      {".5", NUMBER_FINITE, false, "5", 10, -1, 2},
      {"5.", NUMBER_FINITE, false, "5", 10, 0, 2},
      {"1e", NUMBER_FINITE, false, "1", 10, 0, 1},
      {"3,5", NUMBER_FINITE, false, "3", 10, 0, 1},
      {"1.5.2", NUMBER_FINITE, false, "15", 10, -1, 3},
      {"1_000", NUMBER_FINITE, false, "1", 10, 0, 1},
      {"1/3", NUMBER_FINITE, false, "1", 10, 0, 1},
      {"1e999999999999999999", NUMBER_FINITE, false, "1", 10, NUMBER_EXPONENT_LIMIT, 20},
      {"1e-999999999999999999", NUMBER_FINITE, false, "1", 10, -NUMBER_EXPONENT_LIMIT, 21},
      {"0x1.8p3", NUMBER_FINITE, false, "18", 16, -1, 7},
      {"0x1d", NUMBER_FINITE, false, "1e", 16, 0, 4},
      {"0x", NUMBER_FINITE, false, "0", 10, 0, 1},
      {"&H1F", NUMBER_FINITE, false, "31", 10, 0, 4},
      {"&17x", NUMBER_FINITE, false, "15", 10, 0, 3},
      {"&B2", NUMBER_NONE, false, "", 10, 0, 0},
      {"&B", NUMBER_NONE, false, "", 10, 0, 0},
      {"&HFFFFFFFFFFFFFFFF", NUMBER_FINITE, true, "1", 10, 0, 18},
      {"&H8000000000000000", NUMBER_FINITE, true, "9223372036854775808", 10, 0, 18},
      {"-inf", NUMBER_INFINITY, true, "", 10, 0, 4},
      {"NaN(12)", NUMBER_NAN, false, "", 10, 0, 7},
      {"abc", NUMBER_NONE, false, "", 10, 0, 0},
      {"- 5", NUMBER_NONE, false, "", 10, 0, 0},
      {"&", NUMBER_NONE, false, "", 10, 0, 0},
      {"", NUMBER_NONE, false, "", 10, 0, 0},
  };
  for (const PartsCase& c : cases) {
    SCOPED_TRACE(c.text);
    const NumberParts p = parseNumberParts(c.text);
    EXPECT_EQ(p.form, c.form);
    EXPECT_EQ(p.negative, c.negative);
    EXPECT_EQ(p.digits, c.digits);
    EXPECT_EQ(p.radix, c.radix);
    // exponentBase follows the radix: 2 for 16, 10 otherwise.
    EXPECT_EQ(p.exponentBase, c.radix == 16 ? 2 : 10);
    EXPECT_EQ(p.exponent, c.exponent);
    EXPECT_EQ(p.length, c.length);
  }
}

// The characters read are all that parseNumber looks at: the prefix alone
// reads the same, and is read whole.
TEST(ParseNumberParts, EndsWhereParseNumberEnds) {
  std::mt19937 random(1712);
  for (int i = 0; i < 50000; ++i) {
    const std::string text = randomNumberText(random);
    const NumberParts parts = parseNumberParts(text);
    const std::string prefix = text.substr(0, parts.length);
    // Reading only the first parts.length characters must give the same value and sign, and the
    // prefix must be read whole, so length marks where parseNumber stops.
    const double whole = parseNumber(text), front = parseNumber(prefix);
    ASSERT_TRUE(std::isnan(whole) ? std::isnan(front) : whole == front) << '"' << text << '"';
    ASSERT_EQ(std::signbit(whole), std::signbit(front)) << '"' << text << '"';
    ASSERT_EQ(parseNumberParts(prefix).length, parts.length) << '"' << text << '"';
    // No number means parseNumber's 0.
    if (parts.form == NUMBER_NONE) {
      ASSERT_EQ(whole, 0.0) << '"' << text << '"';
    }
  }
}

}  // namespace
