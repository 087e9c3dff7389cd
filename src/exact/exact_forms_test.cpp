// GCC 12 reports a false maybe-uninitialized inside <regex>'s use of
// std::function when the sanitizers are on; the pragma must stand before
// the first standard header that brings std::function in. Clang (the
// WebAssembly build) knows no such warning.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "exact/exact_forms.h"

#include <arb_poly.h>
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace {

// "-1/2", "3" or a decimal "0.006" as the exact rational it denotes.
void setTyped(fmpq_t q, const std::string& text) {
  size_t point = text.find('.');
  if (point == std::string::npos) {
    fmpq_set_str(q, text.c_str(), 10);
    return;
  }
  std::string digits = text.substr(0, point) + text.substr(point + 1);
  fmpz_set_str(fmpq_numref(q), digits.c_str(), 10);
  fmpz_ui_pow_ui(fmpq_denref(q), 10, text.size() - point - 1);
  fmpq_canonicalise(q);
}

// f from coefficients as typed, highest power first.
RationalPoly polynomialOf(const std::vector<std::string>& typed) {
  RationalPoly f;
  Rational q;
  for (size_t i = 0; i < typed.size(); ++i) {
    setTyped(q.v, typed[i]);
    fmpq_poly_set_coeff_fmpq(f.v, static_cast<slong>(typed.size() - 1 - i), q.v);
  }
  return f;
}

// The forms of every real point of f, or of those in [lower, upper].
std::vector<PointForms> formsOfTyped(const std::vector<std::string>& typed,
                                     const char* lower = nullptr, const char* upper = nullptr) {
  RationalPoly f = polynomialOf(typed);
  std::optional<RationalInterval> interval;
  if (lower != nullptr) {
    interval.emplace();
    setTyped(interval->lower.v, lower);
    setTyped(interval->upper.v, upper);
  }
  ExactAnalysis a = analyseExactly(f, interval);
  EXPECT_EQ(a.status, EXACT_OK);
  return exactFormsOf(f.v, a.points);
}

struct TextbookCase {
  const char* name;
  std::vector<std::string> coefficients;
  std::vector<PointForms> forms;  // of the points in ascending x
  const char* lower = nullptr;    // an interval, or every real point
  const char* upper = nullptr;
};

const TextbookCase TEXTBOOK_CASES[] = {
    {"x^4 - 2x^2",
     {"1", "0", "-2", "0", "0"},
     {{"-sqrt(2)", "0"},
      {"-1", "-1"},
      {"-sqrt(3)/3", "-5/9"},
      {"0", "0"},
      {"sqrt(3)/3", "-5/9"},
      {"1", "-1"},
      {"sqrt(2)", "0"}}},
    {"x^3 - 6x^2 + 9x", {"1", "-6", "9", "0"}, {{"0", "0"}, {"1", "4"}, {"2", "2"}, {"3", "0"}}},
    // The extrema are roots of the irreducible 5x^4 - 15x^2 + 4.
    {"x^5 - 5x^3 + 4x",
     {"1", "0", "-5", "0", "4", "0"},
     {{"-2", "0"},
      {"", ""},
      {"-sqrt(6)/2", "5*sqrt(6)/8"},
      {"-1", "0"},
      {"", ""},
      {"0", "0"},
      {"", ""},
      {"1", "0"},
      {"sqrt(6)/2", "-5*sqrt(6)/8"},
      {"", ""},
      {"2", "0"}}},
    {"-1/2 x^3 + 3x",
     {"-1/2", "0", "3", "0"},
     {{"-sqrt(6)", "0"},
      {"-sqrt(2)", "-2*sqrt(2)"},
      {"0", "0"},
      {"sqrt(2)", "2*sqrt(2)"},
      {"sqrt(6)", "0"}}},
    {"(x-1)^4", {"1", "-4", "6", "-4", "1"}, {{"1", "0"}}},
    {"x^3", {"1", "0", "0", "0"}, {{"0", "0"}}},
    // f' = x^3 - 2: the extremum is the cube root of 2.
    {"x^4/4 - 2x", {"1/4", "0", "0", "-2", "0"}, {{"0", "0"}, {"", ""}, {"2", "0"}}},
    // f' = 6 (x^2 - 3x + 1); zeros (9 -+ sqrt(33))/4.
    {"2x^3 - 9x^2 + 6x",
     {"2", "-9", "6", "0"},
     {{"0", "0"},
      {"(3-sqrt(5))/2", "(-9+5*sqrt(5))/2"},
      {"(9-sqrt(33))/4", "0"},
      {"3/2", "-9/2"},
      {"(3+sqrt(5))/2", "(-9-5*sqrt(5))/2"},
      {"(9+sqrt(33))/4", "0"}}},
    // Typed as decimals: exactly (x - 1/10)(x - 1/5)(x - 3/10).
    {"(x-0.1)(x-0.2)(x-0.3)",
     {"1", "-0.6", "0.11", "-0.006"},
     {{"1/10", "0"},
      {"(6-sqrt(3))/30", "sqrt(3)/4500"},
      {"1/5", "0"},
      {"(6+sqrt(3))/30", "-sqrt(3)/4500"},
      {"3/10", "0"}}},
    {"(x-1)(x-1.000000002)",
     {"1", "-2.000000002", "1.000000002"},
     {{"1", "0"},
      {"1000000001/1000000000", "-1/1000000000000000000"},
      {"500000001/500000000", "0"}}},
    {"x^2 - 0.09 over [-0.3, 0.3]",
     {"1", "0", "-0.09"},
     {{"-3/10", "0"}, {"0", "-9/100"}, {"3/10", "0"}},
     "-0.3",
     "0.3"},
    // A linear f has no special point but its zero.
    {"3x + 1", {"3", "1"}, {{"-1/3", "0"}}},
};

TEST(ExactForms, TextbookExercises) {
  for (const TextbookCase& t : TEXTBOOK_CASES) {
    std::vector<PointForms> forms = formsOfTyped(t.coefficients, t.lower, t.upper);
    ASSERT_EQ(forms.size(), t.forms.size()) << t.name;
    for (size_t i = 0; i < forms.size(); ++i) {
      EXPECT_EQ(forms[i].x, t.forms[i].x) << t.name << ", point " << i;
      EXPECT_EQ(forms[i].y, t.forms[i].y) << t.name << ", point " << i;
    }
  }
}

ExactPoint pointAt(double low, double high, uint32_t labels) {
  ExactPoint p;
  p.x = (low + high) / 2;
  p.xLow = low;
  p.xHigh = high;
  p.labels = labels;
  return p;
}

// Enclosures wider than the analysis gives put roots of several factors
// into one span; the placement stays exact.
TEST(ExactForms, RootsOfDifferentFactorsInOneSpan) {
  // (x - 1)(x^2 - 2): zeros 1 and sqrt(2) in meeting enclosures.
  RationalPoly f = polynomialOf({"1", "-1", "-2", "2"});
  std::vector<PointForms> forms =
      exactFormsOf(f.v, {pointAt(0.9, 1.2, LABEL_ZERO), pointAt(1.1, 1.5, LABEL_ZERO)});
  ASSERT_EQ(forms.size(), 2u);
  EXPECT_EQ(forms[0].x, "1");
  EXPECT_EQ(forms[1].x, "sqrt(2)");

  // (x - 1)(x^3 - 2): the zero 1 alone has its form; beside the cube root
  // of 2 in one span it cannot be told from it, and keeps the decimal.
  RationalPoly g = polynomialOf({"1", "-1", "0", "-2", "2"});
  forms = exactFormsOf(g.v, {pointAt(0.9, 1.1, LABEL_ZERO), pointAt(1.25, 1.27, LABEL_ZERO)});
  EXPECT_EQ(forms[0].x, "1");
  EXPECT_EQ(forms[1].x, "");
  forms = exactFormsOf(g.v, {pointAt(0.9, 1.3, LABEL_ZERO)});
  EXPECT_EQ(forms[0].x, "");
  // A span with more roots than points (a point left out) gives no form.
  forms = exactFormsOf(f.v, {pointAt(0.9, 1.5, LABEL_ZERO)});
  EXPECT_EQ(forms[0].x, "");
}

TEST(ExactForms, NoPointsOrNoPolynomial) {
  RationalPoly zero;
  EXPECT_TRUE(exactFormsOf(zero.v, {}).empty());
  std::vector<PointForms> forms = exactFormsOf(zero.v, {pointAt(1, 1, LABEL_ZERO)});
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_EQ(forms[0].x, "");
  RationalPoly f = polynomialOf({"1", "-2", "1"});
  EXPECT_TRUE(exactFormsOf(f.v, {}).empty());
}

// x^100 - x and x^101 - x^2: zeros 0 and 1, factored up to the limit only.
TEST(ExactForms, FactoredUpToTheDegreeLimit) {
  std::vector<std::string> atLimit(MAX_FACTORED_DEGREE + 1, "0");
  atLimit.front() = "1";
  atLimit[atLimit.size() - 2] = "-1";
  std::vector<std::string> beyond = atLimit;
  beyond.push_back("0");
  std::vector<PointForms> forms = formsOfTyped(atLimit);
  ASSERT_EQ(forms.size(), 3u);
  EXPECT_EQ(forms[0].x, "0");
  EXPECT_EQ(forms[1].x, "");  // (1/100)^(1/99)
  EXPECT_EQ(forms[2].x, "1");
  forms = formsOfTyped(beyond);
  ASSERT_EQ(forms.size(), 4u);  // 0, an inflection point, an extremum, 1
  for (const PointForms& f : forms)
    EXPECT_EQ(f.x, "");
}

// Square parts beyond the small primes that trial division removes: a
// cofactor that is a square, and one that is factored in full; each also
// with a discriminant beyond 64 bits, where trial division leaves a
// cofactor whatever the word size.
TEST(ExactForms, LargeSquaresInTheDiscriminant) {
  struct Case {
    const char* minusConstant;  // of x^2 - c
    const char* constant;
    const char* root;
    const char* minusRoot;
  };
  const Case cases[] = {
      // 2 * 1000003^2 and 1301 * 1000003^2
      {"-2000012000018", "2000012000018", "1000003*sqrt(2)", "-1000003*sqrt(2)"},
      {"-1301007806011709", "1301007806011709", "1000003*sqrt(1301)", "-1000003*sqrt(1301)"},
      // 2 * (1000003 * 1000033)^2 and 2^40 * 1301 * 1000003^2
      {"-2000144002988014256019602", "2000144002988014256019602", "1000036000099*sqrt(2)",
       "-1000036000099*sqrt(2)"},
      {"-1430473210537216601105629184", "1430473210537216601105629184", "1048579145728*sqrt(1301)",
       "-1048579145728*sqrt(1301)"},
  };
  for (const Case& t : cases) {
    std::vector<PointForms> forms = formsOfTyped({"1", "0", t.minusConstant});
    ASSERT_EQ(forms.size(), 3u) << t.root;
    EXPECT_EQ(forms[0].x, t.minusRoot);
    EXPECT_EQ(forms[1].x, "0");
    EXPECT_EQ(forms[1].y, t.minusConstant);
    EXPECT_EQ(forms[2].x, t.root);
  }
}

// A second method: the printed text read back as a ball must lie inside
// the point's enclosure, and f over that ball must hold the printed y.
constexpr slong PRECISION = 256;

bool readForm(const std::string& text, arb_t value) {
  static const std::regex rational(R"(^(-?\d+)(?:/(\d+))?$)");
  static const std::regex quadratic(
      R"(^\(?(-?\d+)?([+-])?(?:(\d+)\*)?sqrt\((\d+)\)\)?(?:/(\d+))?$)");
  std::smatch m;
  Rational q;
  if (std::regex_match(text, m, rational)) {
    fmpq_set_str(q.v, text.c_str(), 10);
    arb_set_fmpq(value, q.v, PRECISION);
    return true;
  }
  if (!std::regex_match(text, m, quadratic)) return false;
  Ball root, term;
  arb_set_str(root.v, m[4].str().c_str(), PRECISION);
  arb_sqrt(root.v, root.v, PRECISION);
  arb_mul_si(root.v, root.v, m[3].matched ? std::stol(m[3].str()) : 1, PRECISION);
  if (m[2].matched && m[2].str() == "-") arb_neg(root.v, root.v);
  arb_zero(term.v);
  if (m[1].matched) arb_set_str(term.v, m[1].str().c_str(), PRECISION);
  arb_add(value, term.v, root.v, PRECISION);
  if (m[5].matched) arb_div_si(value, value, std::stol(m[5].str()), PRECISION);
  return true;
}

// Random products of linear and quadratic factors with small integer
// coefficients: every zero has a form, and every form reads back right.
TEST(ExactForms, FormsAgreeWithBallsOnRandomProducts) {
  std::mt19937 random(17);
  std::uniform_int_distribution<long> small(-9, 9);
  std::uniform_int_distribution<int> degreeOfFactor(1, 2);
  int formsChecked = 0;
  for (int trial = 0; trial < 60; ++trial) {
    IntPoly product, factor;
    fmpz_poly_set_si(product.v, trial % 2 == 0 ? 1 : 3);
    for (int degree = 0; degree < 7;) {
      int d = degreeOfFactor(random);
      fmpz_poly_zero(factor.v);
      for (int i = 0; i <= d; ++i)
        fmpz_poly_set_coeff_si(factor.v, i, small(random));
      if (fmpz_poly_degree(factor.v) < 1) continue;
      fmpz_poly_mul(product.v, product.v, factor.v);
      degree += static_cast<int>(fmpz_poly_degree(factor.v));
    }
    Polynomial p;
    for (slong i = fmpz_poly_degree(product.v); i >= 0; --i)
      p.coefficients.push_back(static_cast<double>(fmpz_get_si(product.v->coeffs + i)));
    RationalPoly f;
    fmpq_poly_set_fmpz_poly(f.v, product.v);
    ExactAnalysis a = analyseExactly(p, -1e6, 1e6);
    ASSERT_EQ(a.status, EXACT_OK);
    std::vector<PointForms> forms = exactFormsOf(f.v, a.points);
    arb_poly_t fBall;
    arb_poly_init(fBall);
    arb_poly_set_fmpq_poly(fBall, f.v, PRECISION);
    for (size_t i = 0; i < forms.size(); ++i) {
      const ExactPoint& point = a.points[i];
      if (point.labels & LABEL_ZERO) {
        EXPECT_NE(forms[i].x, "") << "trial " << trial;
      }
      if (forms[i].x.empty()) continue;
      Ball x, y, fx;
      ASSERT_TRUE(readForm(forms[i].x, x.v)) << forms[i].x;
      ASSERT_TRUE(readForm(forms[i].y, y.v)) << forms[i].y;
      Dyadic low, high;
      arb_get_lbound_arf(low.v, x.v, PRECISION);
      arb_get_ubound_arf(high.v, x.v, PRECISION);
      EXPECT_GE(arf_cmp_d(low.v, point.xLow), 0) << forms[i].x;
      EXPECT_LE(arf_cmp_d(high.v, point.xHigh), 0) << forms[i].x;
      arb_poly_evaluate(fx.v, fBall, x.v, PRECISION);
      EXPECT_TRUE(arb_overlaps(fx.v, y.v)) << forms[i].y;
      EXPECT_LT(mag_cmp_2exp_si(arb_radref(fx.v), -100), 0) << forms[i].y;
      ++formsChecked;
    }
    arb_poly_clear(fBall);
  }
  EXPECT_GT(formsChecked, 300);
}

}  // namespace
