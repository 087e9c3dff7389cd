// Window fit: aspect-kept scaling of the framebuffer into a window, and the
// size and place of a newly opened window.
#include "platform/window_fit.h"

#include <algorithm>

namespace {

// a * b / c rounded to the nearest whole number, halves up.
// REQUIRES: a, b >= 0 and c >= 1.
int32_t scaledSide(int64_t a, int64_t b, int64_t c) {
  return static_cast<int32_t>((a * b + c / 2) / c);
}

// The largest size with frame's aspect ratio inside area, sides at least 1.
// REQUIRES: all sides >= 1.
PixelSize fitInside(PixelSize frame, PixelSize area) {
  PixelSize fitted;
  // Compare the ratios crosswise, in 64 bits, to choose the binding side.
  if (static_cast<int64_t>(area.width) * frame.height <=
      static_cast<int64_t>(area.height) * frame.width) {
    fitted.width = area.width;
    fitted.height = scaledSide(area.width, frame.height, frame.width);
  } else {
    fitted.height = area.height;
    fitted.width = scaledSide(area.height, frame.width, frame.height);
  }
  fitted.width = std::clamp(fitted.width, 1, area.width);
  fitted.height = std::clamp(fitted.height, 1, area.height);
  return fitted;
}

bool wholeMultiple(PixelSize scaled, PixelSize frame) {
  if (scaled.width % frame.width != 0) return false;
  const int32_t factor = scaled.width / frame.width;
  return static_cast<int64_t>(frame.height) * factor == scaled.height;
}

// True when twice the frame takes at most the allowed share of the area.
bool doubleFitsComfortably(PixelSize frame, PixelSize area) {
  const auto withinShare = [](int64_t side, int64_t available) {
    return 2 * side * 100 <= available * FIT_DOUBLE_SHARE_PERCENT;
  };
  return withinShare(frame.width, area.width) && withinShare(frame.height, area.height);
}

PixelSize openingSize(PixelSize frame, PixelSize area) {
  if (frame.width > area.width || frame.height > area.height) return fitInside(frame, area);
  if (doubleFitsComfortably(frame, area)) return {2 * frame.width, 2 * frame.height};
  return frame;
}

}  // namespace

FramePlacement placeFrame(PixelSize frame, PixelSize window) {
  if (frame.width < 1 || frame.height < 1 || window.width < 1 || window.height < 1) return {};
  const PixelSize scaled = fitInside(frame, window);
  FramePlacement placement;
  placement.rect = {(window.width - scaled.width) / 2, (window.height - scaled.height) / 2,
                    scaled.width, scaled.height};
  placement.filter = wholeMultiple(scaled, frame) ? ScaleFilter::NEAREST : ScaleFilter::LINEAR;
  return placement;
}

FrameMargins blackMargins(PixelSize window, PixelRect picture) {
  // Without a picture: one of no width at the left edge, whose right strip
  // is the whole window.
  if (picture.width < 1 || picture.height < 1) picture = {0, 0, 0, window.height};
  const int32_t right = picture.x + picture.width;
  const int32_t bottom = picture.y + picture.height;
  const PixelRect strips[] = {{0, 0, window.width, picture.y},
                              {0, bottom, window.width, window.height - bottom},
                              {0, picture.y, picture.x, picture.height},
                              {right, picture.y, window.width - right, picture.height}};
  FrameMargins margins;
  for (const PixelRect& strip : strips) {
    if (strip.width > 0 && strip.height > 0) margins.strips[margins.count++] = strip;
  }
  return margins;
}

PixelRect openingRect(PixelSize frame, PixelRect usable, WindowBorders borders) {
  const PixelSize inner = {usable.width - borders.left - borders.right,
                           usable.height - borders.top - borders.bottom};
  if (usable.width < 1 || usable.height < 1 || inner.width < 1 || inner.height < 1) {
    return {FIT_POSITION_UNKNOWN, FIT_POSITION_UNKNOWN, frame.width, frame.height};
  }
  const PixelSize size = openingSize(frame, inner);
  return {usable.x + borders.left + (inner.width - size.width) / 2,
          usable.y + borders.top + (inner.height - size.height) / 2, size.width, size.height};
}

MousePosition pictureSpot(PixelSize frame, PixelSize window, int32_t x, int32_t y) {
  const PixelRect r = placeFrame(frame, window).rect;
  if (r.width < 1 || x < r.x || y < r.y || x >= r.x + r.width || y >= r.y + r.height) return {};
  // Whole pixels of the picture: the scaled block a framebuffer pixel
  // covers, counted from the picture's corner.
  const int64_t column = (int64_t{x} - r.x) * frame.width / r.width;
  const int64_t row = (int64_t{y} - r.y) * frame.height / r.height;
  return {true, static_cast<int32_t>(column), static_cast<int32_t>(row),
          static_cast<double>(r.width) / frame.width};
}
