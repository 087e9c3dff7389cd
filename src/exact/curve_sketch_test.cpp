/*
 * Tests sketchCurve on rational polynomials. Each case passes f in FLINT's text form, its labelled
 * points with their y forms, and either the whole line ({}) or an interval given by two rationals.
 * It then compares the y-intercept, symmetry, end limits, extreme values and the monotony and
 * curvature stretches against expected text, with stretches written by point index. Small wrappers
 * own the FLINT values, and two formatters turn stretches and optional values into comparable
 * strings. A last test checks nearestDouble and rationalText on a few fractions.
 */
#include "exact/curve_sketch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/polynomial.h"
#include "exact/exact_form_text.h"

namespace {

// f from FLINT's text "length  c0 c1 ...", lowest power first.
struct Poly {
  fmpq_poly_t v;
  explicit Poly(const char* text) {
    fmpq_poly_init(v);
    fmpq_poly_set_str(v, text);
  }
  ~Poly() { fmpq_poly_clear(v); }
};

struct Q {
  fmpq_t v;
  Q(slong p, ulong q) {
    fmpq_init(v);
    fmpq_set_si(v, p, q);
  }
  ~Q() { fmpq_clear(v); }
};

// "[0, 2] [3, -]": the stretches by point index, "-" for the range's end.
std::string stretches(const std::vector<SketchInterval>& list) {
  std::string text;
  // RANGE_END prints as "-", so "[-, 1]" is a stretch from the range's start to point 1.
  auto end = [](int i) { return i == RANGE_END ? std::string("-") : std::to_string(i); };
  for (const SketchInterval& s : list)
    text += (text.empty() ? "[" : " [") + end(s.from) + ", " + end(s.to) + "]";
  return text;
}

std::string bound(const std::optional<SketchValue>& v) {
  if (!v) return "none";
  // With no exact form the double prints through std::to_string with six decimals. For example, -1
  // gives "-1.000000", which the "tie" case expects.
  return v->exact.empty() ? std::to_string(v->value) : v->exact;
}

ExactPoint at(double x, double y, uint32_t labels, int multiplicity = 0) {
  // Multiplicity defaults to 0; only the multiple zeros pass it, as 2 for the double zero of
  // x^4-2x^2.
  return ExactPoint{x, x, x, y, labels, multiplicity};
}

// SAD carries the inflection label too, so a saddle point also counts as a curvature change.
constexpr uint32_t Z = LABEL_ZERO, MAX = LABEL_MAXIMUM, MIN = LABEL_MINIMUM,
                   SAD = LABEL_SADDLE | LABEL_INFLECTION, INF = LABEL_INFLECTION;

TEST(CurveSketch, WholeLine) {
  // r is sqrt(3)/3 and s is sqrt(2), the x values of the points below.
  const double r = 0.5773502691896258, s = 1.4142135623730951;
  const struct {
    const char* name;
    const char* poly;
    std::vector<ExactPoint> points;
    std::vector<std::string> yForms;
    const char* intercept;
    Symmetry symmetry;
    int below, above;
    const char *increasing, *decreasing, *convex, *concave, *least, *greatest;
  } cases[] = {
      // x^4 - 2x^2: zeros -sqrt(2), 0 (double, maximum), sqrt(2); minima
      // -1 at -1 and 1; inflection points at -+sqrt(3)/3.
      {"x^4-2x^2",
       "5  0 0 -2 0 1",
       {at(-s, 0, Z), at(-1, -1, MIN), at(-r, -0.5555555555555556, INF), at(0, 0, Z | MAX, 2),
        at(r, -0.5555555555555556, INF), at(1, -1, MIN), at(s, 0, Z)},
       {"0", "-1", "-5/9", "0", "-5/9", "-1", "0"},
       "0",
       SYMMETRY_EVEN,
       1,
       1,
       "[1, 3] [5, -]",
       "[-, 1] [3, 5]",
       "[-, 2] [4, -]",
       "[2, 4]",
       "-1",
       "none"},
      // x^3: the saddle point ends no monotony but the curvature.
      {"x^3",
       "4  0 0 0 1",
       {at(0, 0, Z | SAD, 3)},
       {},
       "0",
       SYMMETRY_ODD,
       -1,
       1,
       "[-, -]",
       "",
       "[0, -]",
       "[-, 0]",
       "none",
       "none"},
      // -1/2 x^3 + 3x: odd, falling at both ends.
      {"-x^3/2+3x",
       "4  0 3 0 -1/2",
       {at(-2.449489742783178, 0, Z), at(-s, -2.82842712474619, MIN), at(0, 0, Z | INF),
        at(s, 2.82842712474619, MAX), at(2.449489742783178, 0, Z)},
       {"0", "-2*sqrt(2)", "0", "2*sqrt(2)", "0"},
       "0",
       SYMMETRY_ODD,
       1,
       -1,
       "[1, 3]",
       "[-, 1] [3, -]",
       "[-, 2]",
       "[2, -]",
       "none",
       "none"},
      // -x^2 + x - 1/4 = -(x - 1/2)^2: a double zero that is the maximum.
      {"-(x-1/2)^2",
       "3  -1/4 1 -1",
       {at(0.5, 0, Z | MAX, 2)},
       {},
       "-1/4",
       SYMMETRY_NONE,
       -1,
       -1,
       "[-, 0]",
       "[0, -]",
       "",
       "[-, -]",
       "none",
       "0"},
      // Linear and constant f.
      {"2x-1",
       "2  -1 2",
       {at(0.5, 0, Z)},
       {},
       "-1",
       SYMMETRY_NONE,
       -1,
       1,
       "[-, -]",
       "",
       "",
       "",
       "none",
       "none"},
      {"7/2", "1  7/2", {}, {}, "7/2", SYMMETRY_EVEN, 0, 0, "", "", "", "", "7/2", "7/2"},
      // Two minima whose y round alike but whose forms differ: no form.
      {"tie",
       "5  0 0 -2 0 1",
       {at(-1, -1, MIN), at(0, 0, Z | MAX, 2), at(1, -1, MIN)},
       {"-1", "0", "-1+0"},
       "0",
       SYMMETRY_EVEN,
       1,
       1,
       "[0, 1] [2, -]",
       "[-, 0] [1, 2]",
       "[-, -]",
       "",
       "-1.000000",
       "none"},
  };
  for (const auto& c : cases) {
    Poly f(c.poly);
    std::vector<PointForms> forms;
    // Forms pair one-to-one with c.points in order, each with an empty first member; cases with no
    // forms pass an empty list.
    for (const std::string& y : c.yForms)
      forms.push_back({"", y});
    // The empty interval means the whole line, which is why atLower must stay unset below.
    const CurveSketch s = sketchCurve(f.v, {}, c.points, forms);
    EXPECT_EQ(s.yIntercept.exact, c.intercept) << c.name;
    EXPECT_EQ(s.symmetry, c.symmetry) << c.name;
    EXPECT_EQ(s.limitBelow, c.below) << c.name;
    EXPECT_EQ(s.limitAbove, c.above) << c.name;
    EXPECT_EQ(stretches(s.increasing), c.increasing) << c.name;
    EXPECT_EQ(stretches(s.decreasing), c.decreasing) << c.name;
    // The "tie" points leave out the inflection points of x^4-2x^2, so its curvature stretches are
    // not compared.
    if (std::string(c.name) != "tie") {
      EXPECT_EQ(stretches(s.convex), c.convex) << c.name;
      EXPECT_EQ(stretches(s.concave), c.concave) << c.name;
    }
    EXPECT_EQ(bound(s.least), c.least) << c.name;
    EXPECT_EQ(bound(s.greatest), c.greatest) << c.name;
    EXPECT_FALSE(s.atLower) << c.name;
  }
}

TEST(CurveSketch, IntervalEndsThatArePointsAndEndsThatAreNot) {
  // x^2 - 9/100 over [-3/10, 3/10]: both ends are zeros.
  Poly f("3  -9/100 0 1");
  Q low(-3, 10), high(3, 10);
  const std::vector<ExactPoint> points = {at(-0.3, 0, Z), at(0, -0.09, MIN), at(0.3, 0, Z)};
  // The forms follow the points' order: zero, minimum, zero.
  CurveSketch s = sketchCurve(f.v, {low.v, high.v}, points, {{"", "0"}, {"", "-9/100"}, {"", "0"}});
  EXPECT_EQ(stretches(s.decreasing), "[0, 1]");
  EXPECT_EQ(stretches(s.increasing), "[1, 2]");
  EXPECT_EQ(stretches(s.convex), "[0, 2]");
  EXPECT_EQ(bound(s.least), "-9/100");
  EXPECT_EQ(bound(s.greatest), "0");
  EXPECT_EQ(bound(s.atLower), "0");
  // Over [-1/5, 1]: the left end is no point, the right end's value is the
  // greatest.
  Q left(-1, 5), right(1, 1);
  // The zero at -0.3 lies outside [-1/5, 1], so only the minimum (index 0) and the zero at 0.3
  // (index 1) are passed. Then f(-1/5) = 4/100 - 9/100 = -1/20, and f(1) = 91/100 exceeds the
  // zero.
  s = sketchCurve(f.v, {left.v, right.v}, {at(0, -0.09, MIN), at(0.3, 0, Z)},
                  {{"", "-9/100"}, {"", "0"}});
  EXPECT_EQ(stretches(s.decreasing), "[-, 0]");
  EXPECT_EQ(stretches(s.increasing), "[0, -]");
  EXPECT_EQ(bound(s.atLower), "-1/20");
  EXPECT_EQ(bound(s.greatest), "91/100");
  // A saddle point at the left end starts the stretch there: x^3 on [0, 1].
  Poly cube("4  0 0 0 1");
  Q zero(0, 1);
  // The saddle is point 0 and sits exactly on the left end, so both stretches start at index 0
  // rather than at "-".
  s = sketchCurve(cube.v, {zero.v, right.v}, {at(0, 0, Z | SAD, 3)}, {});
  EXPECT_EQ(stretches(s.increasing), "[0, -]");
  EXPECT_EQ(stretches(s.convex), "[0, -]");
  EXPECT_EQ(stretches(s.concave), "");
  // A reversed interval holds nothing; a single x only its value.
  s = sketchCurve(f.v, {right.v, left.v}, {}, {});
  EXPECT_TRUE(s.empty);
  EXPECT_EQ(bound(s.least), "none");
  // The degenerate interval [1, 1] gives f(1) = 91/100 as both least and greatest, and no stretch.
  s = sketchCurve(f.v, {right.v, right.v}, {}, {});
  EXPECT_EQ(bound(s.least), "91/100");
  EXPECT_EQ(bound(s.greatest), "91/100");
  EXPECT_EQ(stretches(s.increasing), "");
}

TEST(CurveSketch, NearestDoubleOfRationals) {
  const struct {
    slong p;
    ulong q;
    double nearest;
  } cases[] = {{1, 10, 0.1},
               {-1, 3, -0.3333333333333333},
               {5, 9, 0.5555555555555556},
               {1, 1, 1.0},
               {0, 1, 0.0}};
  for (const auto& c : cases) {
    Q q(c.p, c.q);
    // The comparison is exact, so the result must be the nearest double itself; for example, 5/9
    // must give 0.5555555555555556.
    EXPECT_EQ(nearestDouble(q.v), c.nearest) << c.p << "/" << c.q;
    // A denominator of 1 prints as the bare integer, as "0" for 0/1 and "1" for 1/1.
    EXPECT_EQ(rationalText(q.v),
              c.q == 1 ? std::to_string(c.p) : std::to_string(c.p) + "/" + std::to_string(c.q));
  }
}

}  // namespace
