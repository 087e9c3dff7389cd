// Marked display: text rows painted cell by cell, the graph through the
// display loop's steps, markers on its image, the readout in its own row.
#include "plot/marked_display.h"

#include <algorithm>
#include <string_view>

#include "platform/number_text.h"
#include "platform/screen.h"

namespace {

// The fixed rows above the point rows, and the status row below them.
constexpr int32_t LEGEND_ROW = 1;
constexpr int32_t POLYNOMIAL_ROW = 2;
constexpr int32_t FIRST_POINT_ROW = 4;
// Legend, polynomial, the blank row 3 and the status row, so textRows = slots + 4 and the status
// row (row textRows) comes right after the last point row, FIRST_POINT_ROW + slots - 1.
constexpr int32_t ROWS_BESIDE_POINTS = 4;

constexpr std::string_view NO_POINT_LINE = " Kein Punkt im gezeigten Bereich.";

int32_t rowTop(int32_t row) {
  return TEXT_CELL_PIXELS * (row - 1);
}

// Text row `row` (from 1) all black, then text in white from its first
// cell; what does not fit the window's width is cut off.
void paintTextRow(int32_t row, std::string_view text) {
  // The row is blackened first because drawText paints only the cells of the new text, and a
  // longer earlier line would otherwise still show past its end.
  const SurfaceSize size = windowSize();
  const float top = static_cast<float>(rowTop(row));
  fillBox(nullptr, 0, top, static_cast<float>(size.width - 1), top + TEXT_CELL_PIXELS - 1,
          COLOUR_BLACK);
  drawText(nullptr, 0, top, text, COLOUR_WHITE);
}

// A marker shape filling the text cell at column `cell` (from 0).
void paintShapeCell(int32_t row, int32_t cell, const MarkerStyle& style) {
  const float x = static_cast<float>(TEXT_CELL_PIXELS * cell + 3);
  const float y = static_cast<float>(rowTop(row) + 3);
  drawMarkerShape(nullptr, style.shape, x, y, 3, style.colour);
}

// The widest number of any row, in cells.
size_t numberWidth(const MarkedGraph& graph) {
  // The digits of the row count, with at least one so that an empty graph still gets a width of 1;
  // for example, 12 rows give 2 cells.
  return std::to_string(std::max<size_t>(graph.rows.size(), 1)).size();
}

// The most marks any point carries: the shape cells of every row.
int32_t shapeCells(const MarkedGraph& graph) {
  // Starts at 1, so rows without marks still keep one blank cell. For the test's five points, the
  // point at 0 carries two marks, so every row gets two blank cells, as in "2    P2".
  int32_t most = 1;
  for (const MarkedRow& row : graph.rows) {
    int32_t count = 0;
    for (const MarkerStyle& style : MARKER_STYLES)
      count += (row.point.marks & style.mark) != 0 ? 1 : 0;
    most = std::max(most, count);
  }
  return most;
}

MarkedLine pointLine(const MarkedGraph& graph, const MarkedRow& row) {
  std::string number = std::to_string(row.point.number);
  // Right-aligns the number to numberWidth; the min keeps the pad count from wrapping when a
  // number is longer than that width.
  number.insert(0, numberWidth(graph) - std::min(number.size(), numberWidth(graph)), ' ');
  return {number + " " + std::string(static_cast<size_t>(shapeCells(graph)), ' ') + row.text,
          row.point.marks};
}

// The shapes of a point row whose number stands in its first cells.
void paintRowShapes(const MarkedGraph& graph, int32_t row, uint32_t marks) {
  // The first shape cell follows the number and its separating space.
  int32_t cell = static_cast<int32_t>(numberWidth(graph)) + 1;
  for (const MarkerStyle& style : MARKER_STYLES) {
    if ((marks & style.mark) != 0) paintShapeCell(row, cell++, style);
  }
}

// A row line with its marker shapes.
void paintLine(const MarkedGraph& graph, int32_t row, const MarkedLine& line) {
  paintTextRow(row, line.text);
  if (line.marks != 0) paintRowShapes(graph, row, line.marks);
}

// Lists each style that some point carries once, in MARKER_STYLES order. The recorded cell is the
// first of the two blanks after the leading space, where the shape is painted, and the style's
// name follows them.
void paintLegend(const MarkedGraph& graph) {
  uint32_t present = 0;
  for (const MarkedRow& row : graph.rows)
    present |= row.point.marks;
  std::string line;
  std::vector<std::pair<int32_t, const MarkerStyle*>> shapes;
  for (const MarkerStyle& style : MARKER_STYLES) {
    if ((present & style.mark) == 0) continue;
    line += " ";
    shapes.emplace_back(static_cast<int32_t>(line.size()), &style);
    line.append("  ").append(style.name);
  }
  paintTextRow(LEGEND_ROW, line);
  for (const auto& [cell, style] : shapes)
    paintShapeCell(LEGEND_ROW, cell, *style);
}

// Keeps row order, so an index returned by markerNear is also an index into graph.rows.
std::vector<MarkedPoint> pointsOf(const MarkedGraph& graph) {
  std::vector<MarkedPoint> points;
  for (const MarkedRow& row : graph.rows)
    points.push_back(row.point);
  return points;
}

// The count row replaces the last point row, so it always counts at least
// two points.
MarkedLine countLine(size_t rest) {
  return {" ... und " + std::to_string(rest) + " weitere Punkte"};
}

void paintStatus(MarkedView& view, const MarkedLine& line) {
  view.status = line;
  view.statusShown = true;
  paintLine(*view.graph, view.textRows, line);
}

}  // namespace

// The limit is never below 3. For example, 60 points on 800 pixels give min(60, 50) = 50 slots,
// and 0 points give 1 slot for the no-point line.
int32_t markedRowSlots(size_t pointCount, int32_t graphSize) {
  const size_t limit = static_cast<size_t>(std::max(3, graphSize / 16));
  return static_cast<int32_t>(std::clamp<size_t>(pointCount, 1, limit));
}

int32_t markedTextRows(size_t pointCount, int32_t graphSize) {
  return markedRowSlots(pointCount, graphSize) + ROWS_BESIDE_POINTS;
}

// The range ends count as inside. With 5 shown points and 3 slots, 2 are listed and the last slot
// reads " ... und 3 weitere Punkte"; with 1 slot and several points, only the count line remains.
std::vector<MarkedLine> markedRowLines(const MarkedGraph& graph, double r, int32_t slots) {
  std::vector<const MarkedRow*> shown;
  for (const MarkedRow& row : graph.rows) {
    if (row.point.x >= -r && row.point.x <= r) shown.push_back(&row);
  }
  if (shown.empty()) return {{std::string(NO_POINT_LINE)}};
  const size_t room = static_cast<size_t>(std::max(slots, 1));
  const size_t listed = shown.size() <= room ? shown.size() : room - 1;
  std::vector<MarkedLine> lines;
  for (size_t i = 0; i < listed; ++i)
    lines.push_back(pointLine(graph, *shown[i]));
  if (listed < shown.size()) lines.push_back(countLine(shown.size() - listed));
  return lines;
}

MarkedLine readoutLine(const MarkedGraph& graph, const PlotMapping& m, double r, int32_t x,
                       int32_t y, double screenPixels) {
  // A negative result means no marker within the snap distance.
  const int32_t near = markerNear(pointsOf(graph), m, r, x, y, screenPixels, READOUT_SNAP_PIXELS);
  if (near >= 0) return pointLine(graph, graph.rows[static_cast<size_t>(near)]);
  // The free readout uses only the pixel column, and y plays no part. On [-3, 3] over 600 pixels,
  // column 450 gives x = 1.5.
  const double at = xOfColumn(m, x);
  return {" x =" + signedNumberText(at) +
          "   f(x) =" + signedNumberText(evaluatePolynomial(at, graph.f))};
}

MarkedView startMarkedView(const MarkedGraph& graph) {
  MarkedView view;
  view.graph = &graph;
  view.curves = makeDisplayCurves(graph.f);
  view.slots = markedRowSlots(graph.rows.size(), graph.graphSize);
  view.textRows = view.slots + ROWS_BESIDE_POINTS;
  view.r = graph.plotRange;
  return view;
}

void showMarkedPass(MarkedView& view) {
  const MarkedGraph& graph = *view.graph;
  const int32_t size = graph.graphSize;
  // Built as the renderer builds its own mapping, so the markers and the readout land on the drawn
  // curve.
  view.mapping = plotMapping(-view.r, view.r, -view.r, view.r, size, size);
  view.image = renderDisplayGraph(view.curves, size, graph.flags, view.r);
  // Markers go onto the image before it is combined with the window.
  drawPointMarkers(view.image, pointsOf(graph), view.mapping, view.r, markerRadius(size));
  showDisplayImage(view.image, size, graph.flags, view.textRows);
  paintLegend(graph);
  paintTextRow(POLYNOMIAL_ROW, graph.polynomialLine);
  const std::vector<MarkedLine> lines = markedRowLines(graph, view.r, view.slots);
  // Every slot is painted, and unused ones get an empty line, so rows left from a pass with more
  // lines turn black.
  for (int32_t i = 0; i < view.slots; ++i) {
    const size_t k = static_cast<size_t>(i);
    paintLine(graph, FIRST_POINT_ROW + i, k < lines.size() ? lines[k] : MarkedLine{});
  }
  // Makes the next updateReadout paint the status row even when its line equals the one stored
  // before the redraw.
  view.statusShown = false;
}

bool updateReadout(MarkedView& view, const MousePosition& mouse) {
  // The graph starts below all text rows, and the pointer's y is turned into an image row by
  // subtracting this top.
  const int32_t top = TEXT_CELL_PIXELS * view.textRows;
  const int32_t size = view.graph->graphSize;
  const bool inGraph =
      mouse.inPicture && mouse.x >= 0 && mouse.x < size && mouse.y >= top && mouse.y < top + size;
  const MarkedLine line = inGraph ? readoutLine(*view.graph, view.mapping, view.r, mouse.x,
                                                mouse.y - top, mouse.screenPixels)
                                  : MarkedLine{};
  // An unchanged line is not repainted.
  if (view.statusShown && line == view.status) return false;
  paintStatus(view, line);
  return true;
}

void clearMarkedPass(MarkedView& view) {
  clearDisplayPass(view.image, view.textRows);
  view.image = nullptr;
}

void runMarkedDisplay(const MarkedGraph& graph) {
  if (!windowIsOpen()) return;
  MarkedView view = startMarkedView(graph);
  for (;;) {
    showMarkedPass(view);
    std::string key;
    // The readout follows the mouse about once per millisecond until a key arrives.
    for (;;) {
      updateReadout(view, mousePosition());
      key = pollKey();
      if (!key.empty()) break;
      pauseMs(1);
    }
    // The image is released without blackening, so the last frame stays in the window.
    if (!applyRangeKey(key, view.r)) {
      destroyImage(view.image);
      return;
    }
    // The graph area has to be blackened before the next pass, because showDisplayImage combines
    // the new image with the window by XOR.
    clearMarkedPass(view);
  }
}
