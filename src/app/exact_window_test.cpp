/*
 * Runs the real exact analysis and exact forms on x^4 - 2x^2 and checks the resulting marked
 * graph. The checks cover the point numbers and marks, the value range, the polynomial line and
 * one row's text. A second test reads out the point under the mouse near an inflection point.
 */
#include "app/exact_window.h"

#include <gtest/gtest.h>

#include <optional>

#include "exact/exact_forms.h"
#include "exact/exact_input.h"

namespace {

// x^4 - 2x^2 as polyvista-exact analyses it, with its exact forms.
MarkedGraph markedWCurve() {
  ExactReportInput report;
  report.polynomial = Polynomial{{1, 0, -2, 0, 0}};
  report.analysis = analyseExactly(rationalPolynomialOf(report.polynomial), std::nullopt);
  report.forms = exactFormsOf(report.analysis.polynomial.v, report.analysis.points);
  return markedGraphOf(report);
}

TEST(ExactWindow, SevenNumberedPointsWithTheirMarksAndTheValueRange) {
  const MarkedGraph graph = markedWCurve();
  EXPECT_EQ(graph.plotRange, 3.0);  // floor(1.1 * sqrt(2)) + 2
  EXPECT_EQ(graph.polynomialLine, "    Polynom  x^4 +0x^3 -2x^2 +0x +0");
  // The points in ascending x are the zero -sqrt(2), the minimum -1, the inflection -sqrt(3)/3,
  // the double zero and maximum 0, the inflection sqrt(3)/3, the minimum 1 and the zero sqrt(2).
  const uint32_t marks[] = {
      MARK_ZERO,       MARK_MINIMUM, MARK_INFLECTION, MARK_ZERO | MARK_MAXIMUM,
      MARK_INFLECTION, MARK_MINIMUM, MARK_ZERO};
  ASSERT_EQ(graph.rows.size(), 7u);
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(graph.rows[i].point.number, static_cast<int32_t>(i) + 1);
    EXPECT_EQ(graph.rows[i].point.marks, marks[i]) << i;
  }
  // At the minimum x = -1, f = 1 - 2 = -1.
  EXPECT_EQ(graph.rows[1].point.y, -1.0);
  EXPECT_EQ(graph.rows[3].text, " doppelte Nullstelle     Maximum   0");
}

TEST(ExactWindow, TheInflectionPointReadsOutWithItsExactForm) {
  const MarkedGraph graph = markedWCurve();
  // [-3, 3] on 800 pixels: the inflection point at -0.577 is marked at
  // column 323, row 473 of the graph; the mouse rests 4 pixels off.
  const PlotMapping m = plotMapping(-3, 3, -3, 3, 800, 800);
  const MarkedLine line = readoutLine(graph, m, 3, 326, 470, 1.0);
  // Point 3 is the first inflection point, x = -sqrt(3)/3. With x^2 = 1/3, f = 1/9 - 2/3 = -5/9.
  EXPECT_EQ(line.text,
            "3    Wendepunkt  -0.5773502691896258 = -sqrt(3)/3 (y = -0.5555555555555556 = -5/9)");
  EXPECT_EQ(line.marks, MARK_INFLECTION);
}

}  // namespace
