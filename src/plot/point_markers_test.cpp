/*
 * Checks the point markers: each shape drawn alone on a small black surface and read back as a
 * character picture, the radius steps, the edges of the shown square, and the snapping distance of
 * markerNear. The shape tests open a window only while drawing, since drawing needs it. They read
 * the picture from their own surface after the window is closed.
 */
#include "plot/point_markers.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/screen.h"
#include "platform/test_picture.h"

namespace {

constexpr uint32_t MARK = 0xFF123456;  // reads '?' in a picture

// A side of 2 * radius + 3 with the centre at radius + 1 leaves a blank border one pixel wide, so
// the whole outline shows inside the picture.
std::string shapeOf(MarkerShape shape, int32_t radius) {
  // Drawing needs the window open, as everywhere.
  openWindow(8, 8, WINDOW_COLOUR_DEPTH, WINDOW_PAGES);
  Surface s;
  initSurface(s, 2 * radius + 3, 2 * radius + 3, COLOUR_BLACK);
  const float centre = static_cast<float>(radius + 1);
  drawMarkerShape(&s, shape, centre, centre, radius, MARK);
  closeWindow();
  return picture(s);
}

TEST(MarkerShape, EachKindHasItsOwnOutline) {
  EXPECT_EQ(shapeOf(SHAPE_RING, 3),
            ".........\n"
            "...???...\n"
            "..?...?..\n"
            ".?.....?.\n"
            ".?.....?.\n"
            ".?.....?.\n"
            "..?...?..\n"
            "...???...\n"
            ".........\n");
  EXPECT_EQ(shapeOf(SHAPE_TRIANGLE_UP, 3),
            ".........\n"
            "....?....\n"
            "....?....\n"
            "...?.?...\n"
            "...?.?...\n"
            "..?...?..\n"
            "..?...?..\n"
            ".???????.\n"
            ".........\n");
  EXPECT_EQ(shapeOf(SHAPE_TRIANGLE_DOWN, 3),
            ".........\n"
            ".???????.\n"
            "..?...?..\n"
            "..?...?..\n"
            "...?.?...\n"
            "...?.?...\n"
            "....?....\n"
            "....?....\n"
            ".........\n");
  EXPECT_EQ(shapeOf(SHAPE_SQUARE, 3),
            ".........\n"
            ".???????.\n"
            ".?.....?.\n"
            ".?.....?.\n"
            ".?.....?.\n"
            ".?.....?.\n"
            ".?.....?.\n"
            ".???????.\n"
            ".........\n");
  EXPECT_EQ(shapeOf(SHAPE_DIAMOND, 3),
            ".........\n"
            "....?....\n"
            "...?.?...\n"
            "..?...?..\n"
            ".?.....?.\n"
            "..?...?..\n"
            "...?.?...\n"
            "....?....\n"
            ".........\n");
}

// Radius 5 is the first to get the inner outline, which gives edges two pixels thick.
TEST(MarkerShape, LargeMarkersGetASecondOutlineInside) {
  EXPECT_EQ(shapeOf(SHAPE_SQUARE, 5),
            ".............\n"
            ".???????????.\n"
            ".???????????.\n"
            ".??.......??.\n"
            ".??.......??.\n"
            ".??.......??.\n"
            ".??.......??.\n"
            ".??.......??.\n"
            ".??.......??.\n"
            ".??.......??.\n"
            ".???????????.\n"
            ".???????????.\n"
            ".............\n");
}

// The cases straddle each bound: 1 clamps up to 3, 479 and 480 sit on either side of the first
// step, and 8192 clamps down to 8.
TEST(MarkerRadius, GrowsWithTheGraphWithinBounds) {
  const struct {
    int32_t graphSize;
    int32_t radius;
  } cases[] = {{1, 3}, {200, 3}, {320, 3}, {479, 3}, {480, 4}, {800, 6}, {1120, 8}, {8192, 8}};
  for (const auto& c : cases)
    EXPECT_EQ(markerRadius(c.graphSize), c.radius) << c.graphSize;
}

// With r = 3, a coordinate of exactly 3 in either direction is inside; the smallest step beyond it
// is not.
TEST(ShownSquare, EdgesAreInsideAndAnythingBeyondIsOut) {
  const struct {
    double x;
    double y;
    bool inside;
  } cases[] = {{3, 0, true}, {-3, 3, true}, {3.0000001, 0, false}, {0, -3.5, false}};
  for (const auto& c : cases)
    EXPECT_EQ(insideShownSquare({c.x, c.y, MARK_ZERO, 1}, 3.0), c.inside) << c.x << " " << c.y;
}

TEST(MarkerNear, SnapsWithinTheDistanceOnTheScreen) {
  // [-3, 3] on 600 pixels: 100 pixels per unit, origin at column 300, row 299.
  const PlotMapping m = plotMapping(-3, 3, -3, 3, 600, 600);
  // The point at x = 5 lies outside the shown square of r = 3, so it is skipped wherever its
  // marker would fall.
  const std::vector<MarkedPoint> points = {
      {-1, 0, MARK_ZERO, 1}, {0, 1, MARK_MAXIMUM, 2}, {5, 0, MARK_ZERO, 3}};
  // The limit is 6 screen pixels: 6 image pixels away at scale 1 snaps and 7 does not; at scale 2
  // the limit is 3 image pixels.
  const struct {
    int32_t x;
    int32_t y;
    double screenPixels;
    int32_t index;
  } cases[] = {
      {200, 299, 1.0, 0},                       // on the marker
      {206, 299, 1.0, 0},                       // 6 pixels away
      {207, 299, 1.0, -1}, {203, 299, 2.0, 0},  // 3 picture pixels are 6 on a doubled screen
      {204, 299, 2.0, -1}, {300, 203, 1.0, 1},
      {599, 299, 1.0, -1},  // x = 5 lies outside the shown square
  };
  for (const auto& c : cases)
    EXPECT_EQ(markerNear(points, m, 3.0, c.x, c.y, c.screenPixels, 6.0), c.index)
        << c.x << "," << c.y;
}

}  // namespace
