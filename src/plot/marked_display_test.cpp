#include "plot/marked_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// x^2 - 1 with five numbered points at x = -2 .. 2 (not its real points:
// the rows only need numbers and texts).
MarkedGraph fivePoints() {
  MarkedGraph graph;
  graph.f = Polynomial{{1, 0, -1}};
  const double xs[] = {-2, -1, 0, 1, 2};
  for (int i = 0; i < 5; ++i) {
    MarkedRow row;
    row.point = {xs[i], 0.0, i == 2 ? MARK_ZERO | MARK_MAXIMUM : MARK_ZERO, i + 1};
    row.text = " P" + std::to_string(i + 1);
    graph.rows.push_back(row);
  }
  return graph;
}

std::vector<std::string> texts(const std::vector<MarkedLine>& lines) {
  std::vector<std::string> result;
  for (const MarkedLine& line : lines)
    result.push_back(line.text);
  return result;
}

TEST(MarkedRows, OneSlotPerPointUpToASixteenthOfTheGraph) {
  const struct {
    size_t points;
    int32_t graphSize;
    int32_t slots;
  } cases[] = {{0, 800, 1}, {1, 800, 1}, {7, 800, 7}, {60, 800, 50}, {10, 100, 6}, {10, 16, 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(markedRowSlots(c.points, c.graphSize), c.slots) << c.points << " " << c.graphSize;
    EXPECT_EQ(markedTextRows(c.points, c.graphSize), c.slots + 4);
  }
}

TEST(MarkedRows, PointsOfTheShownRangeAndACountOfTheRest) {
  const MarkedGraph graph = fivePoints();
  // Two blank cells after the number: the zero and maximum at 0 has two
  // shapes, so every row has room for two.
  EXPECT_EQ(texts(markedRowLines(graph, 1.5, 3)),
            (std::vector<std::string>{"2    P2", "3    P3", "4    P4"}));
  EXPECT_EQ(texts(markedRowLines(graph, 2.0, 3)),
            (std::vector<std::string>{"1    P1", "2    P2", " ... und 3 weitere Punkte"}));
  EXPECT_EQ(
      texts(markedRowLines(graph, 2.0, 4)),
      (std::vector<std::string>{"1    P1", "2    P2", "3    P3", " ... und 2 weitere Punkte"}));
  EXPECT_EQ(texts(markedRowLines(graph, 0.5, 3)), (std::vector<std::string>{"3    P3"}));
  MarkedGraph none = graph;
  none.rows.clear();
  EXPECT_EQ(texts(markedRowLines(none, 3, 1)),
            (std::vector<std::string>{" Kein Punkt im gezeigten Bereich."}));
  EXPECT_EQ(markedRowLines(graph, 0.5, 3)[0].marks, MARK_ZERO | MARK_MAXIMUM);
}

TEST(MarkedReadout, FreeAtTheColumnOrSnappedToAMarker) {
  const MarkedGraph graph = fivePoints();
  // [-3, 3] on 600 pixels: column 450 is x = 1.5; the point at x = 1 is
  // drawn at column 400, row 299.
  const PlotMapping m = plotMapping(-3, 3, -3, 3, 600, 600);
  EXPECT_EQ(readoutLine(graph, m, 3, 450, 100, 1.0).text, " x = 1.5   f(x) = 1.25");
  EXPECT_EQ(readoutLine(graph, m, 3, 150, 100, 1.0).text, " x =-1.5   f(x) = 1.25");
  EXPECT_EQ(readoutLine(graph, m, 3, 404, 295, 1.0).text, "4    P4");
  EXPECT_EQ(readoutLine(graph, m, 3, 404, 295, 1.0).marks, MARK_ZERO);
  // 7 pixels above the marker at (300, 299): free again.
  EXPECT_EQ(readoutLine(graph, m, 3, 300, 292, 1.0).text, " x = 0   f(x) =-1");
}

}  // namespace
