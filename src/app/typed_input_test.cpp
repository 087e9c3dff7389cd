/*
 * Tests readTypedInput by running each argument list through diagnoseCommandLine, with
 * polyvista-exact as argument 0, and comparing the resulting polynomial, interval, reasons and
 * warnings with expected texts. Coefficients and interval ends are read back as FLINT's canonical
 * rational strings, so each expectation is written in lowest terms, with no "/1" for integers.
 * Each case gets a trace naming its arguments, so a failure shows which argument list broke.
 */
#include "app/typed_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// fmpq_get_str with a null buffer allocates the string itself, so it is copied into a std::string
// and then released with flint_free.
std::string textOf(const fmpq_t v) {
  char* text = fmpq_get_str(nullptr, 10, v);
  std::string result(text);
  flint_free(text);
  return result;
}

// The coefficients, highest power first, as "p/q" texts.
std::vector<std::string> coefficientsOf(const RationalPoly& f, size_t count) {
  std::vector<std::string> texts;
  Rational c;
  // The post-decrement loop visits count-1 down to 0; for count 4 it reads the coefficients of
  // x^3, x^2, x^1 and x^0. An index beyond the polynomial's length reads as 0.
  for (size_t i = count; i-- > 0;) {
    fmpq_poly_get_coeff_fmpq(c.v, f.v, static_cast<slong>(i));
    texts.push_back(textOf(c.v));
  }
  return texts;
}

// d is filled for the caller, and readTypedInput reads its number texts.
TypedInput typedInputOf(const std::vector<const char*>& arguments, CommandLineDiagnosis& d) {
  std::vector<const char*> argv{"polyvista-exact"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  DiagnosisSettings settings;
  settings.scanRuns = false;
  d = diagnoseCommandLine(static_cast<int>(argv.size()), argv.data(), settings);
  return readTypedInput(d);
}

// One argument list and the texts expected from it; interval holds lower then upper.
struct TypedCase {
  std::vector<const char*> arguments;
  std::vector<std::string> coefficients;
  std::vector<std::string> interval;  // empty: none
  std::vector<std::string> reasons;
  std::vector<std::string> warnings;
};

// The cases show decimals read exactly ("-0.6" as -3/5), fractions whose parts are numbers
// themselves ("2.5/4" as 5/8, "&H10/0.5" as 32), and a single interval value as the upper end with
// 0 below it. A reversed interval is kept as typed, with a warning. Zero denominators and values
// out of double's range read as 0 and give one reason each.
TEST(TypedInput, ReadsTheNumbersAsTyped) {
  const TypedCase cases[] = {
      {{"1", "-0.6", "0.11", "-0.006"}, {"1", "-3/5", "11/100", "-3/500"}, {}, {}, {}},
      {{"-1/2", "0", "3", "0"}, {"-1/2", "0", "3", "0"}, {}, {}, {}},
      {{"2.5/4", "1/-3", "&H10/0.5", "2.5d-1"}, {"5/8", "-1/3", "32", "1/4"}, {}, {}, {}},
      {{"1", "0", "-0.09", "/i", "-0.3,0.3"}, {"1", "0", "-9/100"}, {"-3/10", "3/10"}, {}, {}},
      {{"1", "/i", "1/3"}, {"1"}, {"0", "1/3"}, {}, {}},
      {{"1", "/i", "1/2,1/3"},
       {"1"},
       {"1/2", "1/3"},
       {},
       {"Die obere Intervallgrenze 1/3 liegt unter der unteren 1/2: das Intervall enth\x84"
        "lt keinen Punkt."}},
      {{"1", "1/0", "/i", "0/0,1"},
       {"1", "0"},
       {"0", "1"},
       {"Argument 2 \"1/0\": der Nenner ist 0.",
        "Argument 4 \"0/0,1\" (untere Grenze): der Nenner ist 0."},
       {}},
      {{"1e-400", "1", "1e300/1e-300", "1/1e999"},
       {"0", "1", "0", "0"},
       {},
       {"Argument 1 \"1e-400\": der Wert liegt n\x84"
        "her an 0 als an jeder Gleitkommazahl au\xE1"
        "er 0 (polyvista liest 0) und wird nicht exakt gelesen.",
        "Argument 3 \"1e300/1e-300\": der Wert ist nicht endlich oder gr\x94\xE1"
        "er als jede Gleitkommazahl.",
        "Argument 4 \"1/1e999\": der Wert ist nicht endlich oder gr\x94\xE1"
        "er als jede Gleitkommazahl."},
       {}},
  };
  // The trace name is each argument in brackets, as "[1] [/i] [1/3] ".
  for (const TypedCase& c : cases) {
    std::string name;
    for (const char* a : c.arguments)
      name += std::string("[") + a + "] ";
    SCOPED_TRACE(name);
    CommandLineDiagnosis d;
    const TypedInput input = typedInputOf(c.arguments, d);
    EXPECT_EQ(coefficientsOf(input.polynomial, c.coefficients.size()), c.coefficients);
    // An assertion, not an expectation, so that c.interval is never indexed when the case expects
    // no interval.
    ASSERT_EQ(input.interval.has_value(), !c.interval.empty());
    if (input.interval) {
      EXPECT_EQ(textOf(input.interval->lower.v), c.interval[0]);
      EXPECT_EQ(textOf(input.interval->upper.v), c.interval[1]);
    }
    EXPECT_EQ(input.reasons, c.reasons);
    EXPECT_EQ(input.warnings, c.warnings);
  }
}

}  // namespace
