/*
 * Checks the line format of formatResultLine, including infinities and NaN of either sign. It also
 * checks that runEvalexpr gives one result per input line, gives nothing for empty input, and
 * stops reading once a write fails. The run tests use EvalTest as their fixture and collect output
 * through a lambda in place of standard output.
 */
#include "eval/evalexpr.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>

#include "eval/eval_test_support.h"

namespace {

TEST(EvalexprTest, FormatsValueTabCode) {
  struct Row {
    double value;
    int32_t code;
    const char* line;
  };
  // 1e16 is the first row written in exponent form. Both NaN rows expect "nan", whatever the NaN's
  // sign.
  const Row rows[] = {
      {4.0, 0, "4\t0\n"},
      {-0.5, 0, "-0.5\t0\n"},
      {0.0, 11, "0\t11\n"},
      {1e16, 0, "1e+16\t0\n"},
      {std::numeric_limits<double>::infinity(), 0, "inf\t0\n"},
      {-std::numeric_limits<double>::infinity(), 0, "-inf\t0\n"},
      {std::numeric_limits<double>::quiet_NaN(), 0, "nan\t0\n"},
      {-std::numeric_limits<double>::quiet_NaN(), 0, "nan\t0\n"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(formatResultLine(row.value, row.code), row.line) << row.line;
  }
}

using EvalexprRunTest = EvalTest;

// Collects the result lines; fails every write after the first `accepted`.
struct ResultCollector {
  std::string text;
  int calls = 0;
  int accepted = 1000;
  // The lambda captures this, so the collector must outlive the run that uses its writer.
  std::function<bool(std::string_view)> writer() {
    return [this](std::string_view line) {
      ++calls;
      text += line;
      // The line is kept even on the failing call. With accepted 2, the second call stores
      // "2\t0\n" and then returns false.
      return calls < accepted;
    };
  }
};

TEST_F(EvalexprRunTest, OneResultLinePerInputLine) {
  // Eight lines, the empty one included, give eight result lines. The CR of the first line is
  // removed before evaluation. The bare "x" of the second line gives 0 with code 9, not the 2
  // assigned on the line before.
  std::istringstream in("x=2;x*x\r\nx\n\n1/0\n(0/0)*1\npi\n2 x\nsqr 2");
  ResultCollector out;
  runEvalexpr(in, out.writer());
  EXPECT_EQ(out.text,
            "4\t0\n"
            "0\t9\n"
            "0\t3\n"
            "inf\t0\n"
            "nan\t0\n"
            "3.141592653589793\t0\n"
            "0\t11\n"
            "1.414213562373095\t0\n");
}

TEST_F(EvalexprRunTest, NoInputGivesNoOutput) {
  std::istringstream in("");
  ResultCollector out;
  runEvalexpr(in, out.writer());
  EXPECT_EQ(out.text, "");
  EXPECT_EQ(out.calls, 0);
}

// A failed write ends the run; the rest of the input stays unread.
TEST_F(EvalexprRunTest, StopsReadingWhenTheOutputFails) {
  std::istringstream in("1\n2\n3\n4\n");
  ResultCollector out;
  out.accepted = 2;
  runEvalexpr(in, out.writer());
  EXPECT_EQ(out.text, "1\t0\n2\t0\n");
  std::string rest;
  std::getline(in, rest);
  // The third line is still in the stream, so runEvalexpr read no further than the second.
  EXPECT_EQ(rest, "3");
}

}  // namespace
