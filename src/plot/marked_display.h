// Marked display: the window of the certified analysis. Above the graph
// stand a legend of the marker shapes, the polynomial, one row per point
// in the shown range and a status row for the mouse readout; the graph is
// the display loop's, with every point inside the shown square marked on
// the curve of f. "+" and "-" change the range as in the display loop, and
// any other key ends the display.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/polynomial.h"
#include "platform/window_mouse.h"
#include "plot/display_loop.h"
#include "plot/plot_mapping.h"
#include "plot/point_markers.h"

struct MarkedRow {
  MarkedPoint point;
  std::string text;  // the point's report line, code page 850
};

struct MarkedGraph {
  Polynomial f;
  int32_t graphSize = 800;
  uint32_t flags = 0;  // FLAG_*_DERIVATIVE bits
  double plotRange = 1.0;
  std::string polynomialLine;
  std::vector<MarkedRow> rows;  // ascending x, numbered from 1
};

// A line of the text rows: its text, and the marks whose shapes fill the
// blank cells after the row number (0 for lines without shapes).
struct MarkedLine {
  std::string text;
  uint32_t marks = 0;
  bool operator==(const MarkedLine&) const = default;
};

// A snapped readout needs the pointer this close to a marker's centre, in
// screen pixels.
constexpr double READOUT_SNAP_PIXELS = 6.0;

// Point rows above the graph for pointCount points: one per point, at most
// max(3, graphSize / 16) (the last of them then counts the rest), and at
// least 1 (which then says that no point is shown).
int32_t markedRowSlots(size_t pointCount, int32_t graphSize);
// Text rows above the graph: legend, polynomial, blank row, the point rows
// and the status row.
int32_t markedTextRows(size_t pointCount, int32_t graphSize);

// The lines of the point rows for the shown range [-r, r]: one per point
// whose x lies in it, in order, or, when they are more than slots, the
// first slots - 1 and a line counting the rest; a line that no point lies
// in the range when none does. Each line is the row's number, a blank cell
// per marker shape (which the window fills), and its text.
std::vector<MarkedLine> markedRowLines(const MarkedGraph& graph, double r, int32_t slots);

// The status row's line for the pointer at image pixel (x, y) of the graph,
// shown at screenPixels: the point's row line when a marker lies within
// READOUT_SNAP_PIXELS, else x and f(x) of the pixel column, written as the
// report writes numbers.
MarkedLine readoutLine(const MarkedGraph& graph, const PlotMapping& m, double r, int32_t x,
                       int32_t y, double screenPixels);

// The state of the open display between its steps.
struct MarkedView {
  const MarkedGraph* graph = nullptr;
  DisplayCurves curves;
  int32_t textRows = 0;
  int32_t slots = 0;
  double r = 1.0;
  PlotMapping mapping;
  PlotImage* image = nullptr;
  MarkedLine status;  // what the status row shows
  bool statusShown = false;
};

// A view of graph with nothing drawn yet.
MarkedView startMarkedView(const MarkedGraph& graph);
// Renders f and the derivatives on [-r, r], marks the points, combines the
// image with the window and writes every text row.
void showMarkedPass(MarkedView& view);
// Writes the status row for the pointer, but only when its text changed;
// the graph is not drawn again. True when it wrote.
bool updateReadout(MarkedView& view, const MousePosition& mouse);
// Blackens the graph area and releases the image.
void clearMarkedPass(MarkedView& view);

// Shows the graph and handles keys and the mouse until a key other than
// "+" and "-" arrives; returns then with the last frame in the window.
// Returns at once when no window is open.
// REQUIRES: a window of graphSize x graphSize + 8 * markedTextRows.
void runMarkedDisplay(const MarkedGraph& graph);
