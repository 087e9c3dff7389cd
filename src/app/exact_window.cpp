// The window of polyvista-exact: certified points turned into plain marked
// points for the plot layer.
#include "app/exact_window.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "analysis/report.h"
#include "exact/exact_report.h"
#include "platform/screen.h"

namespace {

// The labels of a certified point and the marks they are drawn with.
constexpr struct {
  uint32_t label;
  uint32_t mark;
} MARK_OF_LABEL[] = {
    {LABEL_ZERO, MARK_ZERO},     {LABEL_MAXIMUM, MARK_MAXIMUM},       {LABEL_MINIMUM, MARK_MINIMUM},
    {LABEL_SADDLE, MARK_SADDLE}, {LABEL_INFLECTION, MARK_INFLECTION},
};

// Every label bit found in the table adds its mark, and labels not in the table add none. Several
// labels combine: LABEL_ZERO | LABEL_MAXIMUM gives MARK_ZERO | MARK_MAXIMUM.
uint32_t marksOf(uint32_t labels) {
  uint32_t marks = 0;
  for (const auto& m : MARK_OF_LABEL) {
    if ((labels & m.label) != 0) marks |= m.mark;
  }
  return marks;
}

}  // namespace

MarkedGraph markedGraphOf(const ExactReportInput& report) {
  const Polynomial& p = report.polynomial;
  const Options& options = report.options;
  MarkedGraph graph;
  graph.f = p;
  graph.graphSize = options.graphSize;
  graph.flags = options.flags;
  graph.polynomialLine =
      "    Polynom " + (report.polynomialText.empty() ? polynomialText(p, POLYNOMIAL_DISPLAY)
                                                      : report.polynomialText);
  std::vector<ReportRow> finite;
  const std::vector<ExactPoint>& points = report.analysis.points;
  for (size_t i = 0; i < points.size(); ++i) {
    const ExactPoint& point = points[i];
    const ReportRow row = rowOfPoint(point);
    MarkedRow marked;
    marked.point = {row.x, row.y, marksOf(point.labels),
                    static_cast<int32_t>(graph.rows.size()) + 1};
    // A point without forms gets empty PointForms.
    marked.text = exactPointLine(point, i < report.forms.size() ? report.forms[i] : PointForms{});
    graph.rows.push_back(marked);
    // A point whose y is not finite is still listed and marked, but stays out of the value range.
    if (std::isfinite(row.y)) finite.push_back(row);
  }
  graph.plotRange = autoPlotRange(finite, options.valueRange);
  return graph;
}

bool runExactWindow(const ExactReportInput& report) {
  const Options& options = report.options;
  if ((options.flags & FLAG_NO_GRAPHICS) != 0) return true;
  const MarkedGraph graph = markedGraphOf(report);
  // The height is computed in 64 bits so that a large row count cannot overflow before the
  // INT32_MAX check.
  const int64_t height =
      int64_t{options.graphSize} +
      int64_t{TEXT_CELL_PIXELS} * markedTextRows(graph.rows.size(), options.graphSize);
  // A height above INT32_MAX returns false without trying to open a window.
  if (height > INT32_MAX || !openWindow(options.graphSize, static_cast<int32_t>(height),
                                        WINDOW_COLOUR_DEPTH, WINDOW_PAGES)) {
    return false;
  }
  runMarkedDisplay(graph);
  return true;
}
