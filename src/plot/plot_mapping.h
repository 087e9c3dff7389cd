// Plot mapping: which x a pixel column of a graph stands for and at which
// pixel a value is drawn, as the plot renderer computes them. Markers and
// the mouse readout use the same numbers, so they meet the drawn curve.
#pragma once

#include <cstdint>

struct PlotMapping {
  bool usable = false;  // false for equal, infinite or NaN range ends
  float scaleX = 0.0f;  // pixels per unit, stored as 32-bit reals
  float scaleY = 0.0f;
  double originRow = 0;     // pixel row of value 0, a whole number
  double originColumn = 0;  // pixel column of x = 0, a whole number
};

// The mapping of the range [xMin, xMax] x [yMin, yMax] onto a w x h image:
// scales w / (xMax - xMin) and h / (yMax - yMin), origin row
// h + h * yMin / (yMax - yMin) - 1 and origin column -xMin * scaleX, both
// rounded to whole numbers with halves to even. Not usable (and nothing to
// draw) when a scale is not finite or is 0.
PlotMapping plotMapping(double xMin, double xMax, double yMin, double yMax, int32_t w, int32_t h);

// The x that pixel column c stands for.
double xOfColumn(const PlotMapping& m, double c);
// The pixel column and row at which x and value v are drawn, as drawing
// coordinates (rounded by the drawing operations).
float columnOfX(const PlotMapping& m, double x);
float rowOfValue(const PlotMapping& m, double v);
