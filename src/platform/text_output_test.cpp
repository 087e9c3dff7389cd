// Text output to the console: numbers at the cursor.
#include "platform/text_output.h"

#include <gtest/gtest.h>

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

}  // namespace
