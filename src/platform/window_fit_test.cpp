#include "platform/window_fit.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

std::string text(PixelRect r) {
  std::ostringstream out;
  out << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
  return out.str();
}

std::string text(ScaleFilter f) {
  return f == ScaleFilter::NEAREST ? "NEAREST" : "LINEAR";
}

TEST(PlaceFrame, KeepsTheAspectRatioCentresAndPicksTheFilter) {
  struct Case {
    PixelSize frame;
    PixelSize window;
    PixelRect rect;
    ScaleFilter filter;
  };
  const Case cases[] = {
      // Whole factors: crisp.
      {{800, 856}, {800, 856}, {0, 0, 800, 856}, ScaleFilter::NEAREST},
      {{800, 856}, {1600, 1712}, {0, 0, 1600, 1712}, ScaleFilter::NEAREST},
      {{800, 856}, {2400, 2568}, {0, 0, 2400, 2568}, ScaleFilter::NEAREST},
      // Spare room on one side is black, the picture stays at factor 2.
      {{800, 856}, {1700, 1712}, {50, 0, 1600, 1712}, ScaleFilter::NEAREST},
      {{800, 856}, {1600, 2000}, {0, 144, 1600, 1712}, ScaleFilter::NEAREST},
      {{1, 1}, {3, 1}, {1, 0, 1, 1}, ScaleFilter::NEAREST},
      // Between whole factors, and below 1: smooth.
      {{800, 856}, {1000, 1070}, {0, 0, 1000, 1070}, ScaleFilter::LINEAR},
      {{800, 856}, {1599, 1712}, {0, 0, 1599, 1711}, ScaleFilter::LINEAR},
      {{2000, 2056}, {1000, 700}, {159, 0, 681, 700}, ScaleFilter::LINEAR},
      // A very flat window still shows one pixel row.
      {{800, 856}, {1000, 1}, {499, 0, 1, 1}, ScaleFilter::LINEAR},
  };
  for (const Case& c : cases) {
    const FramePlacement p = placeFrame(c.frame, c.window);
    std::ostringstream input;
    input << c.frame.width << "x" << c.frame.height << " in " << c.window.width << "x"
          << c.window.height;
    EXPECT_EQ(text(p.rect), text(c.rect)) << input.str();
    EXPECT_EQ(text(p.filter), text(c.filter)) << input.str();
  }
}

TEST(PlaceFrame, NothingToDrawInAnEmptyWindowOrForAnEmptyFrame) {
  EXPECT_EQ(text(placeFrame({800, 856}, {0, 0}).rect), "{0, 0, 0, 0}");
  EXPECT_EQ(text(placeFrame({800, 856}, {800, -5}).rect), "{0, 0, 0, 0}");
  EXPECT_EQ(text(placeFrame({0, 856}, {800, 856}).rect), "{0, 0, 0, 0}");
}

TEST(BlackMargins, TheStripsAroundThePictureThatHavePixels) {
  struct Case {
    PixelSize window;
    PixelRect picture;
    std::string strips;
  };
  const Case cases[] = {
      // Spare room across: left and right.
      {{1700, 1712}, {50, 0, 1600, 1712}, "{0, 0, 50, 1712} {1650, 0, 50, 1712}"},
      // An odd pixel of spare room goes to the right.
      {{3, 1}, {1, 0, 1, 1}, "{0, 0, 1, 1} {2, 0, 1, 1}"},
      {{2, 1}, {0, 0, 1, 1}, "{1, 0, 1, 1}"},
      // Spare room down: above and below.
      {{1600, 2000}, {0, 144, 1600, 1712}, "{0, 0, 1600, 144} {0, 1856, 1600, 144}"},
      // Room on every side.
      {{10, 8}, {2, 3, 5, 4}, "{0, 0, 10, 3} {0, 7, 10, 1} {0, 3, 2, 4} {7, 3, 3, 4}"},
      // The picture fills the window.
      {{800, 856}, {0, 0, 800, 856}, ""},
      // No picture: all black; no window: nothing.
      {{800, 600}, {0, 0, 0, 0}, "{0, 0, 800, 600}"},
      {{0, 0}, {0, 0, 0, 0}, ""},
  };
  for (const Case& c : cases) {
    const FrameMargins margins = blackMargins(c.window, c.picture);
    std::string strips;
    for (int32_t i = 0; i < margins.count; ++i) {
      if (i > 0) strips += " ";
      strips += text(margins.strips[i]);
    }
    EXPECT_EQ(strips, c.strips) << text(c.picture);
  }
}

TEST(OpeningRect, FitsShrinksOrDoublesInsideTheUsableArea) {
  struct Case {
    PixelSize frame;
    PixelRect usable;
    WindowBorders borders;
    PixelRect expected;
  };
  // A 1024x768 desktop with borders of 20 above, 5 below and 1 at each side
  // leaves an inner area of 1022x743 starting at (1, 20).
  const PixelRect small = {0, 0, 1024, 768};
  const WindowBorders frame = {20, 1, 5, 1};
  const Case cases[] = {
      // /g 2000: shrunk to the height, centred across.
      {{2000, 2056}, small, frame, {150, 20, 723, 743}},
      // A 41-row report under an 800-pixel graph.
      {{800, 1160}, small, frame, {256, 20, 512, 743}},
      // Fits as it is; twice would be too big.
      {{400, 432}, small, frame, {312, 175, 400, 432}},
      // Exactly fits in one direction: unchanged.
      {{1022, 700}, small, frame, {1, 41, 1022, 700}},
      // Twice takes exactly 80% of the height: factor 2.
      {{400, 432}, {0, 0, 1920, 1080}, {}, {560, 108, 800, 864}},
      // One pixel more and it stays at factor 1.
      {{400, 433}, {0, 0, 1920, 1080}, {}, {760, 323, 400, 433}},
      // A second monitor with a panel on top.
      {{800, 856}, {1920, 30, 1920, 1050}, {}, {2480, 127, 800, 856}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text(openingRect(c.frame, c.usable, c.borders)), text(c.expected))
        << c.frame.width << "x" << c.frame.height << " on " << text(c.usable);
  }
}

TEST(OpeningRect, UnknownAreaGivesTheFrameSizeWithoutAPlace) {
  const std::string expected = "{-2147483648, -2147483648, 800, 856}";
  EXPECT_EQ(text(openingRect({800, 856}, {0, 0, 0, 0}, {})), expected);
  EXPECT_EQ(text(openingRect({800, 856}, {0, 0, 30, 30}, {20, 10, 20, 10})), expected);
}

TEST(PictureSpot, WindowPixelsToFramebufferPixelsAtEveryScale) {
  struct Case {
    PixelSize window;
    int32_t x;
    int32_t y;
    bool inPicture;
    int32_t column;
    int32_t row;
    double screenPixels;
  };
  // A 200 x 256 frame.
  const Case cases[] = {
      {{200, 256}, 0, 0, true, 0, 0, 1.0},
      {{200, 256}, 199, 255, true, 199, 255, 1.0},
      {{200, 256}, 200, 10, false, 0, 0, 1.0},
      {{400, 512}, 201, 303, true, 100, 151, 2.0},
      {{400, 512}, 399, 511, true, 199, 255, 2.0},
      // 600 wide: the 400 x 512 picture stands 100 pixels in; margins miss.
      {{600, 512}, 99, 200, false, 0, 0, 1.0},
      {{600, 512}, 100, 200, true, 0, 100, 2.0},
      {{600, 512}, 500, 200, false, 0, 0, 1.0},
      {{200, 256}, -1, 5, false, 0, 0, 1.0},
      {{0, 0}, 0, 0, false, 0, 0, 1.0},
  };
  for (const Case& c : cases) {
    const MousePosition spot = pictureSpot({200, 256}, c.window, c.x, c.y);
    SCOPED_TRACE(std::to_string(c.window.width) + " " + std::to_string(c.x) + "," +
                 std::to_string(c.y));
    EXPECT_EQ(spot.inPicture, c.inPicture);
    EXPECT_EQ(spot.x, c.column);
    EXPECT_EQ(spot.y, c.row);
    EXPECT_EQ(spot.screenPixels, c.screenPixels);
  }
}

}  // namespace
