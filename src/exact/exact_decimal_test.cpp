#include "exact/exact_decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "exact/exact_test_support.h"
#include "platform/number_text.h"

namespace {

BigInt bigInt(const char* decimal) {
  BigInt n;
  fmpz_set_str(n.v, decimal, 10);
  return n;
}

struct DecimalCase {
  const char *a, *b, *c, *d;  // (a + b*sqrt(d))/c
  const char* text;
};

const DecimalCase DECIMAL_CASES[] = {
    // Irrational: the exact digits, not those of the nearest double.
    {"0", "-1", "3", "3", "-0.5773502691896258"},  // ...2576450...
    {"0", "1", "1", "2", "1.414213562373095"},
    {"0", "2", "1", "2", "2.82842712474619"},  // trailing zero dropped
    {"3", "-1", "2", "5", "0.3819660112501052"},
    {"-1", "-1", "2", "5", "-1.618033988749895"},
    {"1", "1", "1", "2", "2.414213562373095"},
    {"0", "1", "10000000000000000000000000", "2", "1.414213562373095e-25"},
    {"0", "100000000000000000000", "1", "2", "1.414213562373095e+20"},
    {"0", "1", "-100000", "2", "-1.414213562373095e-05"},  // negative c
    // Rational.
    {"1", "0", "3", "2", "0.3333333333333333"},
    {"2", "0", "3", "2", "0.6666666666666667"},
    {"-5", "0", "9", "2", "-0.5555555555555556"},
    {"1", "0", "10", "2", "0.1"},
    {"1", "0", "10000", "2", "0.0001"},
    {"1", "0", "100000", "2", "1e-05"},
    {"10000000000000000", "0", "1", "2", "1e+16"},
    {"999999999999999", "0", "1", "2", "999999999999999"},
    {"123456789012345678", "0", "1", "2", "1.234567890123457e+17"},
    {"1", "0", "1", "0", "1"},
    {"0", "0", "5", "2", "0"},
    {"1", "2", "3", "1", "1"},                   // sqrt(1) = 1
    {"1", "2", "3", "0", "0.3333333333333333"},  // sqrt(0) = 0
    // Exact ties go to the even last digit, and may carry into a new
    // power of ten.
    {"12345678901234565", "0", "100000000000000000", "2", "0.1234567890123456"},
    {"12345678901234575", "0", "100000000000000000", "2", "0.1234567890123458"},
    {"99999999999999995", "0", "100000000000000000", "2", "1"},
    {"19999999999999999", "0", "2", "2", "1e+16"},
    // Beyond the doubles.
    {"1"
     "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "0000"
     "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "0000"
     "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "0000"
     "000000000000000000000",
     "0", "1", "2", "1e+312"},
};

TEST(ExactDecimalText, SixteenDigitsOfTheExactValue) {
  for (const DecimalCase& t : DECIMAL_CASES) {
    const BigInt a = bigInt(t.a), b = bigInt(t.b), c = bigInt(t.c), d = bigInt(t.d);
    EXPECT_EQ(exactDecimalText(a.v, b.v, c.v, d.v), t.text)
        << "(" << t.a << " + " << t.b << "*sqrt(" << t.d << "))/" << t.c;
  }
}

TEST(ExactDecimalText, RationalAndQuadraticOverloads) {
  Rational q;
  fmpq_set_si(q.v, -5, 9);
  EXPECT_EQ(exactDecimalText(q.v), "-0.5555555555555556");
  // 1/2 - sqrt(5)/2 over the common denominator.
  Rational u, v;
  fmpq_set_si(u.v, 1, 2);
  fmpq_set_si(v.v, -1, 2);
  const BigInt five = bigInt("5");
  EXPECT_EQ(exactDecimalText(u.v, v.v, five.v), "-0.6180339887498948");
}

// A double is a rational, and C's "%.16g" prints its exact value rounded
// once: both must agree on every finite double, subnormals included.
TEST(ExactDecimalText, AgreesWithPrintfOnRandomDoubles) {
  std::mt19937_64 random(20261213);
  for (int i = 0; i < 20000; ++i) {
    const uint64_t bits = random();
    double x;
    std::memcpy(&x, &bits, sizeof x);
    if (!std::isfinite(x) || x == 0) continue;  // "-0" is no exact value
    const Rational q = sturm::rationalOf(x);
    ASSERT_EQ(exactDecimalText(q.v), formatNumber(x)) << std::hexfloat << x;
  }
}

}  // namespace
