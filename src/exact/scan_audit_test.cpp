/*
 * Tests the scan audit as a whole and in its parts: auditScan runs the real scan on small
 * polynomials, and each row's verdict and the list of missed points are compared with certified
 * points written by hand. auditRows, reachOfRow, agreeingDigits and labelsOfRowText are also
 * checked on fixed inputs. Verdicts are compared as one vector in row order, so an extra or a lost
 * row fails a case just as a wrong verdict does.
 */
#include "exact/scan_audit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Coefficients run from the highest power down: {1, 0, -4} is x^2 - 4, with zeros at -2 and 2.
Polynomial polynomialOf(std::vector<double> coefficients) {
  Polynomial p;
  p.coefficients = std::move(coefficients);
  return p;
}

// A certified point whose exact x is a double.
ExactPoint exactPoint(double x, double y, uint32_t labels, int multiplicity) {
  // All three x fields get the same value, so the enclosure has width 0, and a row at exactly x
  // gets 16 digits.
  return ExactPoint{x, x, x, y, labels, multiplicity};
}

std::vector<ScanVerdict> verdictsOf(const ScanAudit& audit) {
  std::vector<ScanVerdict> verdicts;
  for (const AuditedRow& row : audit.rows)
    verdicts.push_back(row.verdict);
  return verdicts;
}

TEST(ScanAudit, FourfoldZeroIsOnePointWithTheWrongLabelAndTwentyRepeats) {
  // (x-1)^4: the scan lists 21 zeros between 0.9999 and 1.0001 and no
  // minimum.
  const Polynomial p = polynomialOf({1, -4, 6, -4, 1});
  const std::vector<ExactPoint> points = {exactPoint(1, 0, LABEL_ZERO | LABEL_MINIMUM, 4)};
  // The first row is judged against the point's labels and lacks LABEL_MINIMUM, so it differs;
  // every later row reaches the same point and only repeats it.
  ScanAudit audit = auditScan(Options(), p, points);
  ASSERT_EQ(audit.rows.size(), 21u);
  EXPECT_EQ(audit.rows[0].verdict, VERDICT_LABEL_DIFFERS);
  for (size_t i = 1; i < audit.rows.size(); ++i) {
    EXPECT_EQ(audit.rows[i].verdict, VERDICT_DUPLICATE) << "row " << i;
    EXPECT_EQ(audit.rows[i].point, 0) << "row " << i;
  }
  EXPECT_TRUE(audit.missed.empty());
}

TEST(ScanAudit, VerdictsOfClassicCases) {
  struct Case {
    const char* name;
    std::vector<double> coefficients;
    Options options;
    std::vector<ExactPoint> points;
    std::vector<ScanVerdict> verdicts;
    std::vector<int> missed;
  };
  // Here the zero at 2 lies on the upper end of the interval. The scan gives it no row, yet it is
  // still counted as missed, because only points outside the interval are exempt.
  Options narrow;
  narrow.lower = -2;
  narrow.upper = 2;
  // Each case lists the verdicts of all rows in scan order. In the noise case the constant term 1
  // + 2^-52 lifts the minimum to y = 2^-52, so f has no real zero, and none of the 11 zero rows
  // can stand for the only point, a bare minimum. In the cubic, the extrema lie at 2 ± 1/√3, which
  // are not doubles, so their points carry enclosures a few units in the last place wide.
  const Case cases[] = {
      {"x^4-1: the minimum is listed twice",
       {1, 0, 0, 0, -1},
       Options(),
       {exactPoint(-1, 0, LABEL_ZERO, 1), exactPoint(0, -1, LABEL_MINIMUM, 0),
        exactPoint(1, 0, LABEL_ZERO, 1)},
       {VERDICT_CONFIRMED, VERDICT_CONFIRMED, VERDICT_DUPLICATE, VERDICT_CONFIRMED},
       {}},
      {"(x+1)^2: the double zero without its minimum label",
       {1, 2, 1},
       Options(),
       {exactPoint(-1, 0, LABEL_ZERO | LABEL_MINIMUM, 2)},
       {VERDICT_LABEL_DIFFERS},
       {}},
      {"(x-1)^2: both labels",
       {1, -2, 1},
       Options(),
       {exactPoint(1, 0, LABEL_ZERO | LABEL_MINIMUM, 2)},
       {VERDICT_CONFIRMED},
       {}},
      {"x^2-4 on [-2, 2]: the zero at the upper end is missed",
       {1, 0, -4},
       narrow,
       {exactPoint(-2, 0, LABEL_ZERO, 1), exactPoint(0, -4, LABEL_MINIMUM, 0),
        exactPoint(2, 0, LABEL_ZERO, 1)},
       {VERDICT_CONFIRMED, VERDICT_CONFIRMED},
       {2}},
      {"(x-1)^4 + 2^-52: zeros made of rounding noise, the minimum missed",
       {1, -4, 6, -4, 1.0000000000000002},
       Options(),
       {exactPoint(1, 2.220446049250313e-16, LABEL_MINIMUM, 0)},
       std::vector<ScanVerdict>(11, VERDICT_NO_SUCH_POINT),
       {0}},
      {"1 -6 11 -6: the zero at 2 is also the inflection point",
       {1, -6, 11, -6},
       Options(),
       {exactPoint(1, 0, LABEL_ZERO, 1),
        ExactPoint{1.4226497308103743, 1.422649730810374, 1.4226497308103745, 0.3849001794597505,
                   LABEL_MAXIMUM, 0},
        exactPoint(2, 0, LABEL_ZERO | LABEL_INFLECTION, 1),
        ExactPoint{2.5773502691896257, 2.5773502691896253, 2.577350269189626, -0.3849001794597505,
                   LABEL_MINIMUM, 0},
        exactPoint(3, 0, LABEL_ZERO, 1)},
       {VERDICT_CONFIRMED, VERDICT_CONFIRMED, VERDICT_LABEL_DIFFERS, VERDICT_CONFIRMED,
        VERDICT_CONFIRMED},
       {}},
  };
  // The case name goes into each failure message, so a failing case is named in the output.
  for (const Case& c : cases) {
    ScanAudit audit = auditScan(c.options, polynomialOf(c.coefficients), c.points);
    EXPECT_EQ(verdictsOf(audit), c.verdicts) << c.name;
    EXPECT_EQ(audit.missed, c.missed) << c.name;
  }
}

TEST(ScanAudit, RowsStandForTheNearestPointOfTheirKind) {
  // Two zeros 1e-7 apart, closer than one step: a row near them stands for
  // the nearer one; a minimum row cannot stand for a zero that is no
  // extremum.
  const Polynomial p = polynomialOf({1, -2.0000001, 1.0000001});  // (x-1)(x-1.0000001)
  // The zeros are 1e-7 apart, well inside the 1e-5 step that is passed to auditRows below.
  const std::vector<ExactPoint> points = {exactPoint(1, 0, LABEL_ZERO, 1),
                                          exactPoint(1.0000001, 0, LABEL_ZERO, 1)};
  // The row at 1.00000009 lies 9e-8 from point 0 and 1e-8 from point 1; both are within reach, so
  // it takes the nearer one, point 1. Point 0 gets no row and is missed.
  ReportRow nearSecond{" Nullstelle ", 1.00000009, 0.0};
  // The minimum row cannot stand for either point: both are simple zeros with no extremum label,
  // so reachOfRow turns negative for a minimum row.
  ReportRow minimum{"    Minimum ", 1.00000005, -2.5e-15};
  ScanAudit audit = auditRows(p, points, {nearSecond, minimum}, 0.00001);
  EXPECT_EQ(verdictsOf(audit),
            (std::vector<ScanVerdict>{VERDICT_CONFIRMED, VERDICT_NO_SUCH_POINT}));
  EXPECT_EQ(audit.rows[0].point, 1);
  EXPECT_EQ(audit.missed, (std::vector<int>{0}));
}

TEST(ScanAudit, ReachIsOneStepPlusTheRoundingBand) {
  const Options options;
  // A simple zero: the band is a few units in the last place.
  const Polynomial simple = polynomialOf({1, 0, -4});
  const double simpleReach =
      reachOfRow(simple, exactPoint(2, 0, LABEL_ZERO, 1), LABEL_ZERO, options.step);
  // The reach can never be less than one step; for a simple zero the rounding band adds under
  // 1e-13 on top of it.
  EXPECT_GE(simpleReach, options.step);
  EXPECT_LT(simpleReach, options.step + 1e-13);
  // A fourfold zero: |f| stays below the rounding error for about
  // (3.6e-14)^(1/4) = 4.3e-4 on either side.
  const Polynomial fourfold = polynomialOf({1, -4, 6, -4, 1});
  const double fourfoldReach = reachOfRow(fourfold, exactPoint(1, 0, LABEL_ZERO | LABEL_MINIMUM, 4),
                                          LABEL_ZERO, options.step);
  // The bounds hold the 4.3e-4 band plus one step, with room on either side for the estimate.
  EXPECT_GT(fourfoldReach, 5e-4);
  EXPECT_LT(fourfoldReach, 2e-3);
  // An inflection row cannot stand for a simple zero.
  EXPECT_LT(reachOfRow(simple, exactPoint(2, 0, LABEL_ZERO, 1), LABEL_INFLECTION, options.step),
            0.0);
}

TEST(ScanAudit, AgreeingDigitsOfARowsX) {
  const struct {
    double x;
    ExactPoint point;
    int digits;
  } cases[] = {
      {2, {2, 2, 2, 0, LABEL_ZERO, 1}, 16},
      {0.9999, {1, 1, 1, 0, LABEL_ZERO, 4}, 4},
      {1.0001, {1, 1, 1, 0, LABEL_ZERO, 4}, 4},
      {0.9999992177659893, {1, 1, 1, 0, LABEL_ZERO, 4}, 6},
      {-2.534427549557497e-09, {0, 0, 0, -4, LABEL_MINIMUM, 0}, 0},
      {0, {0, 0, 0, -4, LABEL_MINIMUM, 0}, 16},
      {5, {1, 1, 1, 0, LABEL_ZERO, 1}, 0},
      // The point lies somewhere between two neighbouring doubles.
      {0.5773502691896258,
       {0.5773502691896258, 0.5773502691896257, 0.5773502691896258, 0, 16, 0},
       15},
  };
  for (const auto& c : cases)
    EXPECT_EQ(agreeingDigits(c.x, c.point), c.digits) << c.x;
}

TEST(ScanAudit, LabelsOfRowTexts) {
  // One text can carry two labels, and the saddle word sets the inflection bit as well.
  EXPECT_EQ(labelsOfRowText(" Nullstelle     Minimum "), LABEL_ZERO | LABEL_MINIMUM);
  EXPECT_EQ(labelsOfRowText("    Maximum "), LABEL_MAXIMUM);
  EXPECT_EQ(labelsOfRowText(" Sattelpunkt "), LABEL_SADDLE | LABEL_INFLECTION);
  EXPECT_EQ(labelsOfRowText(" Wendepunkt "), LABEL_INFLECTION);
  EXPECT_EQ(labelsOfRowText(""), 0u);
}

}  // namespace
