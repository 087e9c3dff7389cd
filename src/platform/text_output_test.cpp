// Text output to the console: numbers at the cursor, the window's echo.
#include "platform/text_output.h"

#include <gtest/gtest.h>

#include "platform/screen.h"

namespace {

TEST(PrintNumber, BlankOnlyBeforeNonNegative) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.1, " 0.1"}, {-2.5, "-2.5"},   {0.0, " 0"},
      {-0.0, "-0"},  {1e-5, " 1e-05"}, {-1.5e-7, "-1.5e-07"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    printNumber(c.value);
    flushTextOutput();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.text) << c.text;
  }
}

// The browser page's report: text written into the window is copied to
// standard output while the echo is set, once and unchanged.
TEST(WindowTextEcho, CopiesWindowTextWhileSet) {
  ASSERT_TRUE(openWindow(160, 40, WINDOW_COLOUR_DEPTH, WINDOW_PAGES));
  testing::internal::CaptureStdout();
  printText("before", true);
  setWindowTextEcho(true);
  printText(" Nullstelle ", false);
  printNumber(-2);
  printText("", true);
  setWindowTextEcho(false);
  printText("after", false);
  flushTextOutput();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), " Nullstelle -2\r\n");
  EXPECT_EQ(cursorRow(), 3);
  EXPECT_EQ(cursorColumn(), 6);
  closeWindow();
}

TEST(WindowTextEcho, WithoutWindowTextGoesOutOnce) {
  testing::internal::CaptureStdout();
  setWindowTextEcho(true);
  printText("Polynom", true);
  setWindowTextEcho(false);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Polynom\r\n");
}

}  // namespace
