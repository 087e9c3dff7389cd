// Plot mapping: the renderer's pixel arithmetic, in extended precision with
// the scales stored as 32-bit reals.
#include "plot/plot_mapping.h"

#include <cmath>

#include "platform/extended.h"

PlotMapping plotMapping(double xMin, double xMax, double yMin, double yMax, int32_t w, int32_t h) {
  PlotMapping m;
  m.scaleX = static_cast<float>(Extended(w) / (xMax - xMin));
  m.scaleY = static_cast<float>(Extended(h) / (yMax - yMin));
  if (!std::isfinite(m.scaleX) || !std::isfinite(m.scaleY) || m.scaleX == 0.0f ||
      m.scaleY == 0.0f) {
    return m;
  }
  m.usable = true;
  // Kept as doubles rather than 32-bit integers so that a far-off origin
  // keeps its value; both are whole numbers, halves rounded to even.
  m.originRow =
      static_cast<double>(extendedNearbyInt(h + Extended(h) * yMin / (Extended(yMax) - yMin) - 1));
  m.originColumn = static_cast<double>(extendedNearbyInt(-Extended(xMin) * m.scaleX));
  return m;
}

double xOfColumn(const PlotMapping& m, double c) {
  return static_cast<double>((Extended(c) - m.originColumn) / m.scaleX);
}

float columnOfX(const PlotMapping& m, double x) {
  return static_cast<float>(m.originColumn + Extended(x) * m.scaleX);
}

float rowOfValue(const PlotMapping& m, double v) {
  return static_cast<float>(m.originRow - Extended(v) * m.scaleY);
}
