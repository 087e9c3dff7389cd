// Point markers: outlines drawn with lines and pixels, numbers with the
// 8 x 8 glyphs.
#include "plot/point_markers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/screen.h"

namespace {

// The corners of a closed outline, joined in order.
void drawOutline(Surface* target, const float (*corners)[2], int count, uint32_t colour) {
  // The modulo joins the last corner back to the first, which closes the outline.
  for (int i = 0; i < count; ++i) {
    const float* a = corners[i];
    const float* b = corners[(i + 1) % count];
    drawLine(target, a[0], a[1], b[0], b[1], colour);
  }
}

// A circle of whole radius by the midpoint rule, eight pixels per step.
void drawRing(Surface* target, float cx, float cy, int32_t radius, uint32_t colour) {
  // Midpoint walk over one octant from (radius, 0) until x drops below y, with each pass mirrored
  // into all eight octants; radius 3 sets (3, 0), (3, 1) and (2, 2) and their mirrors.
  int32_t x = radius;
  int32_t y = 0;
  int32_t error = 1 - radius;
  while (x >= y) {
    const int32_t offsets[8][2] = {{x, y},   {y, x},   {-y, x}, {-x, y},
                                   {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
    for (const auto& o : offsets)
      setPixel(target, cx + static_cast<float>(o[0]), cy + static_cast<float>(o[1]), colour);
    ++y;
    // A negative error keeps x, otherwise x steps in; for radius 3 the error runs -2, 1, 2.
    if (error < 0) {
      error += 2 * y + 1;
    } else {
      --x;
      error += 2 * (y - x) + 1;
    }
  }
}

// A triangle with its tip radius pixels above (direction -1) or below (1)
// the centre and its base as far on the other side, as wide as high. The
// sides are set pixel by pixel, mirrored, so that the shape stays
// symmetric where a line would round to one side.
void drawTriangle(Surface* target, float cx, float cy, int32_t radius, int32_t direction,
                  uint32_t colour) {
  // Rows run from the tip toward the base. The half width k / 2 is taken in whole numbers, so the
  // sides widen every second row: radius 3 gives halves 0, 0, 1, 1, 2, 2.
  const float tip = cy + static_cast<float>(direction * radius);
  for (int32_t k = 0; k < 2 * radius; ++k) {
    const float row = tip - static_cast<float>(direction * k);
    const float half = static_cast<float>(k / 2);
    setPixel(target, cx - half, row, colour);
    setPixel(target, cx + half, row, colour);
  }
  // The base spans 2 * radius + 1 pixels, one further out on each side than the last side row.
  const float base = cy - static_cast<float>(direction * radius);
  drawLine(target, cx - static_cast<float>(radius), base, cx + static_cast<float>(radius), base,
           colour);
}

void drawOneOutline(Surface* target, MarkerShape shape, float cx, float cy, int32_t radius,
                    uint32_t colour) {
  const float d = static_cast<float>(radius);
  switch (shape) {
    case SHAPE_RING:
      drawRing(target, cx, cy, radius, colour);
      return;
    case SHAPE_TRIANGLE_UP:
      drawTriangle(target, cx, cy, radius, -1, colour);
      return;
    case SHAPE_TRIANGLE_DOWN:
      drawTriangle(target, cx, cy, radius, 1, colour);
      return;
    case SHAPE_SQUARE: {
      const float corners[4][2] = {
          {cx - d, cy - d}, {cx + d, cy - d}, {cx + d, cy + d}, {cx - d, cy + d}};
      drawOutline(target, corners, 4, colour);
      return;
    }
    case SHAPE_DIAMOND: {
      const float corners[4][2] = {{cx, cy - d}, {cx + d, cy}, {cx, cy + d}, {cx - d, cy}};
      drawOutline(target, corners, 4, colour);
      return;
    }
  }
}

// The marker centre of a point, as whole pixels.
struct Centre {
  float x;
  float y;
};
Centre centreOf(const MarkedPoint& p, const PlotMapping& m) {
  return {static_cast<float>(pixelCoordinate(columnOfX(m, p.x))),
          static_cast<float>(pixelCoordinate(rowOfValue(m, p.y)))};
}

// The label starts radius + 2 pixels right of the centre and ends that far above it, one pixel
// clear of the outline: radius 3 gives column c.x + 5 and last row c.y - 5. If it would pass the
// right edge it ends at c.x - 5 instead; if it would rise above row 0 it starts at row c.y + 5.
void drawNumber(Surface* image, const MarkedPoint& p, Centre c, int32_t radius, uint32_t colour) {
  const std::string text = std::to_string(p.number);
  const float width = static_cast<float>(TEXT_CELL_PIXELS * static_cast<int32_t>(text.size()));
  const float gap = static_cast<float>(radius + 2);
  float x = c.x + gap;
  float y = c.y - gap - static_cast<float>(TEXT_CELL_PIXELS) + 1;
  if (x + width > static_cast<float>(image->width)) x = c.x - gap - width + 1;
  if (y < 0) y = c.y + gap;
  drawText(image, x, y, text, colour);
}

}  // namespace

// Division truncates toward zero, so every size under 480 gives 3 after clamping; 480 gives 4, 800
// gives 6, and 1120 and above give 8.
int32_t markerRadius(int32_t graphSize) {
  return std::clamp(3 + (graphSize - 320) / 160, 3, 8);
}

void drawMarkerShape(Surface* target, MarkerShape shape, float cx, float cy, int32_t radius,
                     uint32_t colour) {
  drawOneOutline(target, shape, cx, cy, radius, colour);
  if (radius >= 5) drawOneOutline(target, shape, cx, cy, radius - 1, colour);
}

bool insideShownSquare(const MarkedPoint& point, double r) {
  // A NaN coordinate fails both comparisons, so such a point counts as outside.
  return std::fabs(point.x) <= r && std::fabs(point.y) <= r;
}

void drawPointMarkers(Surface* image, const std::vector<MarkedPoint>& points, const PlotMapping& m,
                      double r, int32_t radius) {
  if (image == nullptr || !m.usable) return;
  for (const MarkedPoint& p : points) {
    if (!insideShownSquare(p, r)) continue;
    const Centre c = centreOf(p, m);
    // 0 means no shape has been drawn yet; every style colour has a full alpha byte, so none of
    // them is 0. The first set bit in MARKER_STYLES order picks the number's colour. A point with
    // no known bit gets neither shape nor number.
    uint32_t numberColour = 0;
    for (const MarkerStyle& style : MARKER_STYLES) {
      if ((p.marks & style.mark) == 0) continue;
      drawMarkerShape(image, style.shape, c.x, c.y, radius, style.colour);
      if (numberColour == 0) numberColour = style.colour;
    }
    if (numberColour != 0) drawNumber(image, p, c, radius, numberColour);
  }
}

int32_t markerNear(const std::vector<MarkedPoint>& points, const PlotMapping& m, double r,
                   int32_t x, int32_t y, double screenPixels, double maxDistance) {
  if (!m.usable) return -1;
  int32_t nearest = -1;
  // best starts at maxDistance, so only markers that close count. The first one at exactly that
  // distance is taken, later ones only when strictly nearer, so ties keep the lowest index.
  double best = maxDistance;
  for (size_t i = 0; i < points.size(); ++i) {
    if (!insideShownSquare(points[i], r)) continue;
    const Centre c = centreOf(points[i], m);
    // Image pixels are scaled to screen pixels: 3 at screenPixels 2 are 6.
    const double distance = std::hypot(c.x - x, c.y - y) * screenPixels;
    if (distance <= best && (nearest < 0 || distance < best)) {
      best = distance;
      nearest = static_cast<int32_t>(i);
    }
  }
  return nearest;
}
