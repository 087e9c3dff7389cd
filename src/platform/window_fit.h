// Window fit: how big a window opens for a framebuffer, where on the screen
// it stands, and where and with which filter the framebuffer is drawn into a
// window of any size. Pure arithmetic, shared by every window backend; the
// framebuffer's pixels never change, only their presentation does.
#pragma once

#include <array>
#include <cstdint>

#include "platform/window_mouse.h"

struct PixelSize {
  int32_t width = 0;
  int32_t height = 0;
};

struct PixelRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// The window decorations around the window's inner area, in pixels.
struct WindowBorders {
  int32_t top = 0;
  int32_t left = 0;
  int32_t bottom = 0;
  int32_t right = 0;
};

// How scaled pixels are computed.
enum class ScaleFilter {
  NEAREST,  // each framebuffer pixel becomes a k x k block: exact, crisp
  LINEAR,   // smooth filtering, for shrinking and for sizes between factors
};

// x and y of an opening rectangle whose place the desktop did not tell.
constexpr int32_t FIT_POSITION_UNKNOWN = INT32_MIN;

struct FramePlacement {
  PixelRect rect;  // where the framebuffer goes inside the window
  ScaleFilter filter = ScaleFilter::NEAREST;
};

// Twice the framebuffer opens at factor 2 only when it takes at most this
// share (in percent) of the usable area in each direction.
constexpr int32_t FIT_DOUBLE_SHARE_PERCENT = 80;

// The largest rectangle with frame's aspect ratio inside a window of the
// given inner size, centred; the rest of the window is black. Sides are
// rounded to whole pixels and are at least 1. The filter is NEAREST when the
// rectangle is exactly k times the frame in both directions for a whole
// k >= 1, LINEAR otherwise. A window or frame with a side below 1 gives an
// empty rectangle (nothing to draw).
FramePlacement placeFrame(PixelSize frame, PixelSize window);

// The parts of a window that a picture (placeFrame's rectangle) leaves
// uncovered, to be painted black: the strips above, below, left and right
// of it, in that order, only those with pixels in them. An empty picture
// leaves the whole window one strip; an empty window has none.
struct FrameMargins {
  std::array<PixelRect, 4> strips;
  int32_t count = 0;
};
FrameMargins blackMargins(PixelSize window, PixelRect picture);

// The window's inner area when it opens: frame scaled by the factor that
// suits the usable area (the desktop's work area less the window borders):
//   - larger than the area in either direction: shrunk, aspect ratio kept,
//     to the largest size that fits;
//   - twice the frame within FIT_DOUBLE_SHARE_PERCENT of the area in both
//     directions: twice the frame;
//   - otherwise the frame's own size.
// The rectangle is centred in the usable area, which lies at
// (usable.x + left border, usable.y + top border); so the window with its
// borders lies fully inside usable. An unknown usable area (a side below 1,
// also after the borders are taken off) gives the frame's own size with x
// and y FIT_POSITION_UNKNOWN.
// REQUIRES: frame sides >= 1.
PixelRect openingRect(PixelSize frame, PixelRect usable, WindowBorders borders);

// The framebuffer pixel under pixel (x, y) of a window of the given inner
// size, in which placeFrame puts frame: inPicture false on the black
// margins and outside the window; screenPixels is the picture's scale.
MousePosition pictureSpot(PixelSize frame, PixelSize window, int32_t x, int32_t y);
