// Point markers: the special points of a curve as small outlined shapes on
// it, one shape and colour per kind of point, with the point's number
// beside them. Drawn from plain point data; where the points come from is
// the caller's matter.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/surface.h"
#include "plot/plot_mapping.h"

// The kinds of point a marker shows; a point may carry several.
constexpr uint32_t MARK_ZERO = 1;
constexpr uint32_t MARK_MAXIMUM = 2;
constexpr uint32_t MARK_MINIMUM = 4;
constexpr uint32_t MARK_SADDLE = 8;
constexpr uint32_t MARK_INFLECTION = 16;

enum MarkerShape : int32_t {
  SHAPE_RING,
  SHAPE_TRIANGLE_UP,
  SHAPE_TRIANGLE_DOWN,
  SHAPE_SQUARE,
  SHAPE_DIAMOND,
};

struct MarkerStyle {
  uint32_t mark;  // MARK_*
  MarkerShape shape;
  uint32_t colour;
  const char* name;  // the legend's word, code page 850
};

// One style per kind, in the order the legend and a row show them.
inline constexpr MarkerStyle MARKER_STYLES[] = {
    {MARK_ZERO, SHAPE_RING, 0xFF00FFFF, "Nullstelle"},
    {MARK_MAXIMUM, SHAPE_TRIANGLE_UP, 0xFFFF8000, "Maximum"},
    {MARK_MINIMUM, SHAPE_TRIANGLE_DOWN, 0xFF3C8CFF, "Minimum"},
    {MARK_SADDLE, SHAPE_SQUARE, 0xFFFF80C0, "Sattelpunkt"},
    {MARK_INFLECTION, SHAPE_DIAMOND, 0xFFFF00FF, "Wendepunkt"},
};

struct MarkedPoint {
  double x = 0.0;  // the point on the curve of f: y is f(x), 0 for a zero
  double y = 0.0;
  uint32_t marks = 0;  // MARK_* bits
  int32_t number = 0;  // shown beside the marker
};

// Half the side of a marker on a graph of graphSize pixels: 3 up to 479
// pixels, then one more per 160 pixels, at most 8; so markers stay small
// beside the curve and remain visible when the picture is shrunk.
int32_t markerRadius(int32_t graphSize);

// The outline of shape centred at pixel (cx, cy), reaching radius pixels
// from the centre, onto target (nullptr: the window). Radii from 5 on draw
// a second outline one pixel inside.
void drawMarkerShape(Surface* target, MarkerShape shape, float cx, float cy, int32_t radius,
                     uint32_t colour);

// True when the point lies in the shown square [-r, r] x [-r, r], edges
// included.
bool insideShownSquare(const MarkedPoint& point, double r);

// Markers of every point inside the shown square [-r, r] of image, which m
// maps: one shape per mark, drawn on top of each other, and the number in
// the colour of the first mark above and right of the marker (left of it
// or below where the image ends).
void drawPointMarkers(Surface* image, const std::vector<MarkedPoint>& points, const PlotMapping& m,
                      double r, int32_t radius);

// The index of the point inside the shown square whose marker centre lies
// nearest to image pixel (x, y), at most maxDistance screen pixels away on
// a picture shown at screenPixels screen pixels per image pixel; -1 when
// there is none.
int32_t markerNear(const std::vector<MarkedPoint>& points, const PlotMapping& m, double r,
                   int32_t x, int32_t y, double screenPixels, double maxDistance);
