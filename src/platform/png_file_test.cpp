/*
 * Tests writePng by reading its output back with libpng's simplified reading interface and by
 * forcing failures: a directory that does not exist, and a file size limit that cuts a write
 * short. Each test writes under the test temporary directory and removes what it wrote on success.
 */
#include "platform/png_file.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/test_files.h"

namespace {

TEST(WritePng, WritesRgbPixelsThatReadBackUnchanged) {
  Surface s;
  initSurface(s, 3, 2, COLOUR_BLACK);
  s.pixels[0] = COLOUR_WHITE;
  // Only the low three bytes reach the file, so this pixel reads back as 255, 255, 0.
  s.pixels[1] = 0x00FFFF00;  // yellow with alpha 0, as a XOR blit leaves it
  s.pixels[5] = COLOUR_AXIS_GREY;
  const std::string path = ::testing::TempDir() + "polyvista_png_test.png";
  std::string error;
  ASSERT_TRUE(writePng(s, path, error)) << error;

  // The simplified reader needs a zeroed png_image with its version set before begin_read.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
  EXPECT_EQ(image.width, 3u);
  EXPECT_EQ(image.height, 2u);
  // The written file has no alpha channel, so the reader reports a format without the alpha flag.
  EXPECT_EQ(image.format & PNG_FORMAT_FLAG_ALPHA, 0u);
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  // Row-major, three bytes a pixel: white, yellow, three black pixels, then the grey of pixel 5 as
  // 127 in each channel.
  const std::vector<png_byte> expected = {255, 255, 255, 255, 255, 0, 0,   0,   0,
                                          0,   0,   0,   0,   0,   0, 127, 127, 127};
  EXPECT_EQ(rgb, expected);
  std::remove(path.c_str());
}

TEST(WritePng, ReportsAFileThatCannotBeCreated) {
  Surface s;
  initSurface(s, 1, 1, COLOUR_BLACK);
  std::string error;
  // mkstemp fails here with ENOENT, which writePng reports as a failure to create the target.
  EXPECT_FALSE(writePng(s, "/nonexistent-directory/x.png", error));
  EXPECT_EQ(error, "cannot create /nonexistent-directory/x.png: No such file or directory");
}

// A file size limit of 1 KiB makes the write fail part-way through a picture
// that compresses to far more: the earlier file stays as it was, and no
// temporary file is left beside it.
TEST(WritePng, AWriteThatFailsPartWayLeavesTheTargetUntouched) {
  Surface s;
  initSurface(s, 300, 300, COLOUR_BLACK);
  uint32_t noise = 12345;
  for (uint32_t& p : s.pixels) {
    noise = noise * 1103515245u + 12345u;
    p = noise >> 8;
  }
  std::string directory = ::testing::TempDir() + "polyvista_png_XXXXXX";
  ASSERT_NE(mkdtemp(directory.data()), nullptr);
  const std::string path = directory + "/picture.png";
  { std::ofstream(path) << "earlier picture"; }

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 1024;
  // Past the limit a write raises SIGXFSZ, which would end the process; ignored, the write instead
  // fails with EFBIG, reported as "File too large".
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  const bool written = writePng(s, path, error);
  // The limit and handler are restored before any check, so the second write below runs without
  // them.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(error, "cannot write " + path + ": File too large");
  EXPECT_EQ(readFileBytes(path), "earlier picture");
  EXPECT_EQ(directoryEntries(directory), std::vector<std::string>{"picture.png"});

  // Without the limit the same picture replaces the file.
  ASSERT_TRUE(writePng(s, path, error)) << error;
  // Bytes 1 to 3 of the PNG signature are the letters "PNG".
  EXPECT_EQ(readFileBytes(path).substr(1, 3), "PNG");
  EXPECT_EQ(directoryEntries(directory), std::vector<std::string>{"picture.png"});
  std::remove(path.c_str());
  rmdir(directory.c_str());
}

}  // namespace
