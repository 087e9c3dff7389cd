// The window of polyvista-exact as polyvista-snapshot --exact pictures it:
// pixels at chosen places (marker shapes and colours, numbers beside the
// markers matching their rows, points at the edge of and outside the shown
// square, markers after "+" and "-" and with derivatives, the readout).
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "child_process.h"

namespace {

constexpr uint32_t CYAN = 0x00FFFF;     // zero
constexpr uint32_t ORANGE = 0xFF8000;   // maximum
constexpr uint32_t BLUE = 0x3C8CFF;     // minimum
constexpr uint32_t PINK = 0xFF80C0;     // saddle point
constexpr uint32_t MAGENTA = 0xFF00FF;  // inflection point
constexpr uint32_t BLACK = 0x000000;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB, row after row
  uint32_t at(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

// polyvista-snapshot [--mouse X,Y] --exact OUT KEYS ARGS...; an empty
// picture when it wrote none.
Picture snapshot(const std::string& keys, std::vector<std::string> arguments,
                 const std::string& mouse = "") {
  // One file per test: ctest runs the tests as parallel processes.
  const std::string path = ::testing::TempDir() + "exact_window_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
  std::vector<std::string> argv = {"polyvista-snapshot", "--exact"};
  if (!mouse.empty()) argv.insert(argv.end(), {"--mouse", mouse});
  argv.insert(argv.end(), {path, keys});
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  const ChildRun run = runChild(SNAPSHOT_EXECUTABLE, argv);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  Picture picture;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  for (size_t i = 0; i + 2 < bytes.size(); i += 3)
    picture.rgb.push_back(uint32_t{bytes[i]} << 16 | uint32_t{bytes[i + 1]} << 8 | bytes[i + 2]);
  std::remove(path.c_str());
  return picture;
}

struct Pixel {
  int x;
  int y;
  uint32_t rgb;
};

void expectPixels(const Picture& p, const std::vector<Pixel>& pixels) {
  for (const Pixel& want : pixels) {
    ASSERT_TRUE(want.x < p.width && want.y < p.height) << want.x << "," << want.y;
    EXPECT_EQ(p.at(want.x, want.y), want.rgb) << "at " << want.x << "," << want.y;
  }
}

// Which pixels of the w x h block at (x, y) are lit, as text.
std::string block(const Picture& p, int x, int y, int w, int h) {
  std::string text;
  for (int row = y; row < y + h; ++row) {
    for (int column = x; column < x + w; ++column)
      text += p.at(column, row) == BLACK ? '.' : '#';
    text += '\n';
  }
  return text;
}

// x^4 - 2x^2: zeros at -sqrt(2), 0 (double, a maximum) and sqrt(2), minima
// at -1 and 1, inflection points at -+1/sqrt(3). Seven rows, so the graph
// starts at 8 * 11 = 88; R = 3, 133.33 pixels per unit, the origin at
// column 400 and window row 487. Markers reach 6 pixels from their centre.
const std::vector<std::string> W_CURVE = {"1", "0", "-2", "0", "0"};

TEST(ExactWindowPicture, MarkerShapesAndColoursOnTheCurve) {
  const Picture p = snapshot("", W_CURVE);
  ASSERT_EQ(p.width, 800);
  ASSERT_EQ(p.height, 888);
  expectPixels(p, {
                      {211, 481, CYAN},     // zero at -1.414: top of its ring
                      {205, 487, CYAN},     // and its left side
                      {267, 626, BLUE},     // minimum at (-1, -1): tip below
                      {261, 614, BLUE},     // and its base above
                      {323, 555, MAGENTA},  // inflection at -0.577: top corner
                      {329, 561, MAGENTA},  // right corner
                      {400, 481, ORANGE},   // maximum at 0: tip of the triangle
                      {394, 493, ORANGE},   // base left
                      {394, 487, CYAN},     // the zero's ring around it
                      {589, 481, CYAN},     // zero at 1.414
                  });
}

TEST(ExactWindowPicture, SaddlePointWithItsZeroMark) {
  // x^3: one point at 0, a zero and saddle point; R = 2, the
  // graph starts at 8 * 5 = 40, the origin at window row 439.
  const Picture p = snapshot("", {"1", "0", "0", "0"});
  expectPixels(p, {
                      {394, 433, PINK},  // the saddle's square, a corner
                      {406, 445, PINK},  // the opposite corner
                      {404, 435, CYAN},  // the zero's ring inside it
                  });
}

TEST(ExactWindowPicture, NumbersBesideTheMarkersMatchTheirRows) {
  const Picture p = snapshot("", W_CURVE);
  // The number stands right of and above its marker: its glyph is the
  // first cell of the point's row (text row 3 + number).
  const struct {
    int number;
    int x;  // marker centre
    int y;
  } markers[] = {{1, 211, 487}, {2, 267, 620}, {4, 400, 487}, {7, 589, 487}};
  for (const auto& m : markers) {
    const std::string beside = block(p, m.x + 8, m.y - 15, 8, 8);
    EXPECT_EQ(beside, block(p, 0, 8 * (m.number + 2), 8, 8)) << "marker " << m.number;
    EXPECT_NE(beside, block(p, 0, 8 * (m.number == 1 ? 4 : 3), 8, 8)) << "marker " << m.number;
  }
  // Each row's shape cell shows its point's shape in its colour.
  // The shapes fill the cells after the number and a blank: from pixel 16.
  expectPixels(p, {{19, 24, CYAN},
                   {19, 38, BLUE},
                   {16, 32, BLUE},
                   {19, 40, MAGENTA},
                   {19, 48, CYAN},
                   {27, 48, ORANGE}});
}

TEST(ExactWindowPicture, PointsAtTheEdgeOfTheSquareAndOutsideIt) {
  // x^2 - 4 on [-2, 2] (/w 2): the zeros lie on the left and right edge,
  // their rings half shown; three rows, so the graph starts at 56.
  const Picture edge = snapshot("", {"1", "0", "-4", "/w", "2"});
  expectPixels(edge, {{794, 455, CYAN}, {6, 455, CYAN}});
  // /w 3.98: the minimum at y = -4 lies just below the square. Its
  // triangle, centred at row 801 of the graph, would reach row 795.
  const Picture outside = snapshot("", {"1", "0", "-4", "/w", "3.98"});
  expectPixels(outside, {{394, 851, BLACK}, {406, 851, BLACK}, {400, 851, 0x7F7F7F}});
}

TEST(ExactWindowPicture, MarkersFollowTheRangeAfterPlusAndMinus) {
  // "+": R = 4, 100 pixels per unit; the zero at -1.414 moves to column 259.
  expectPixels(snapshot("+", W_CURVE), {{259, 481, CYAN}, {211, 481, BLACK}});
  // "-": R = 2, 200 pixels per unit; zero at column 117, the minimum at
  // (-1, -1) at (200, 687).
  expectPixels(snapshot("-", W_CURVE), {{117, 481, CYAN}, {200, 693, BLUE}});
}

TEST(ExactWindowPicture, DerivativesCarryNoMarkers) {
  // f' = 4x^3 - 4x has zeros at -1, 0 and 1: no ring at (-1, 0).
  const Picture p = snapshot("", {"1", "0", "-2", "0", "0", "/1", "/2", "/3"});
  expectPixels(p, {{211, 481, CYAN}, {267, 626, BLUE}});
  EXPECT_NE(p.at(261, 487), CYAN);
  EXPECT_NE(p.at(273, 487), CYAN);
}

TEST(ExactWindowPicture, ReadoutSnappedToAPointAndFree) {
  const Picture none = snapshot("", W_CURVE);
  // The status row is the last text row, pixel rows 80 to 87.
  std::string dark;
  for (int row = 0; row < 8; ++row)
    dark += std::string(800, '.') + "\n";
  EXPECT_EQ(block(none, 0, 80, 800, 8), dark);
  // Within 6 pixels of the inflection point at (323, 561): its row.
  const Picture snapped = snapshot("", W_CURVE, "327,557");
  EXPECT_EQ(block(snapped, 0, 80, 800, 8), block(snapped, 0, 40, 800, 8));
  EXPECT_EQ(snapped.at(19, 80), MAGENTA);
  // Far from every marker: x and f(x) of the column, in white.
  const Picture free = snapshot("", W_CURVE, "100,300");
  const std::string status = block(free, 0, 80, 800, 8);
  EXPECT_NE(status, block(none, 0, 80, 800, 8));
  for (int row = 3; row <= 9; ++row)
    EXPECT_NE(status, block(free, 0, 8 * row, 800, 8)) << row;
  // The readout leaves the graph as it was.
  for (int y = 88; y < 888; y += 37)
    for (int x = 0; x < 800; x += 13)
      ASSERT_EQ(free.at(x, y), none.at(x, y)) << x << "," << y;
}

}  // namespace
