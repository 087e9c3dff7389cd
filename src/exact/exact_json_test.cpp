/*
 * Pins the JSON writer's output. jsonNumber must give the shortest text that reads back exactly,
 * including a negative zero, the infinities and NaN. jsonString must turn CP850 umlauts into UTF-8
 * and escape other bytes. exactJson must lay out a whole document, with and without an audit. Each
 * number case is also parsed back with strtod, so the written text has to reproduce both the value
 * and its sign.
 */
#include "exact/exact_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

TEST(JsonNumber, ShortestTextThatReadsBackExactly) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {1.0, "1"},
      {-2.0, "-2"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1.0000000000000002, "1.0000000000000002"},
      {2.220446049250313e-16, "2.220446049250313e-16"},
      {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {0.0, "0"},
      {-0.0, "-0.0"},
      {std::numeric_limits<double>::infinity(), "1e999"},
      {-std::numeric_limits<double>::infinity(), "-1e999"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(jsonNumber(c.value), c.text);
    // strtod turns "1e999" into an infinity. The signbit check tells -0.0 from 0, which compare
    // equal.
    const double back = std::strtod(c.text, nullptr);
    EXPECT_EQ(back, c.value) << c.text;
    EXPECT_EQ(std::signbit(back), std::signbit(c.value)) << c.text;
  }
  // NaN never equals itself, so it is checked apart from the round-trip loop.
  EXPECT_EQ(jsonNumber(std::nan("")), "null");
}

TEST(JsonString, UmlautsAsUtf8AndEscapes) {
  EXPECT_EQ(jsonString("enth\x84lt \"x^2\" \\ \r\n"),
            "\"enth\xC3\xA4lt \\\"x^2\\\" \\\\ \\u000d\\u000a\"");
  // A byte of an argument in another encoding stays valid UTF-8.
  EXPECT_EQ(jsonString("\xE9"), "\"\\u00e9\"");
}

TEST(ExactJson, Document) {
  ExactJsonInput input;
  input.coefficients = {{1, "1"}, {-0.5, "-1/2"}, {0.1, "1/10"}};
  // Judging by the expected output, the fields run x, xLow, xHigh, y, labels, multiplicity. The
  // second point's infinite y must come out as 1e999.
  input.analysis.points = {{1, 1, 1, 0, LABEL_ZERO | LABEL_MINIMUM, 4},
                           {2.5, 2.4999999999999996, 2.5000000000000004,
                            std::numeric_limits<double>::infinity(), LABEL_INFLECTION, 0}};
  input.analysis.outside = 2;
  // The first point's empty y form still yields y_exact "0" because it is a zero. The second
  // point's empty forms give null for both.
  input.forms = {{"1", ""}, {"", ""}};
  CurveSketch sketch;
  sketch.yIntercept = {0.1, "1/10"};
  sketch.symmetry = SYMMETRY_ODD;
  sketch.limitBelow = -1;
  sketch.limitAbove = 1;
  // RANGE_END at either end must appear as null in the stretches.
  sketch.increasing = {{RANGE_END, 0}, {1, RANGE_END}};
  sketch.concave = {{0, 1}};
  // With only least set, the range's upper side is null.
  sketch.least = SketchValue{-0.5555555555555556, "-5/9"};
  input.sketch = &sketch;
  ScanAudit audit;
  // Each row holds the scanned row (label, x, y), its labels, a verdict, a point index and digits.
  // Index -1 must print null, and only the confirmed row prints its 16 digits. Note 1e300 comes
  // out as "1e+300".
  audit.rows = {{{" Nullstelle ", 0.99999, 0.0}, LABEL_ZERO, VERDICT_LABEL_DIFFERS, 0},
                {{" Nullstelle ", 1.00001, 0.0}, LABEL_ZERO, VERDICT_DUPLICATE, 0},
                {{"", 7.0, -1.5}, 0, VERDICT_NO_SUCH_POINT, -1},
                {{" Wendepunkt ", 2.5, 1e300}, LABEL_INFLECTION, VERDICT_CONFIRMED, 1, 16}};
  audit.missed = {1};
  input.audit = &audit;
  // The trailing 0x84 must arrive as UTF-8 C3 A4.
  input.warnings = {"Warnung \x84"};
  EXPECT_EQ(exactJson(input),
            "{\n"
            "  \"input\": {\"coefficients\": [{\"exact\": \"1\", \"double\": 1}, {\"exact\": "
            "\"-1/2\", \"double\": -0.5}, {\"exact\": \"1/10\", \"double\": 0.1}], "
            "\"interval\": null},\n"
            "  \"points\": [\n"
            "    {\"x\": 1, \"y\": 0, \"x_exact\": \"1\", \"y_exact\": \"0\", \"x_enclosure\": "
            "[1, 1], \"labels\": [\"zero\", \"minimum\"], \"multiplicity\": 4},\n"
            "    {\"x\": 2.5, \"y\": 1e999, \"x_exact\": null, \"y_exact\": null, "
            "\"x_enclosure\": [2.4999999999999996, 2.5000000000000004], \"labels\": "
            "[\"inflection\"], \"multiplicity\": 0}\n"
            "  ],\n"
            "  \"outside\": 2,\n"
            "  \"y_intercept\": {\"exact\": \"1/10\", \"double\": 0.1},\n"
            "  \"symmetry\": \"odd\",\n"
            "  \"limits\": {\"minus_infinity\": -1, \"plus_infinity\": 1},\n"
            "  \"increasing\": [[null, 0], [1, null]],\n"
            "  \"decreasing\": [],\n"
            "  \"convex\": [],\n"
            "  \"concave\": [[0, 1]],\n"
            "  \"range\": {\"lower\": {\"exact\": \"-5/9\", \"double\": -0.5555555555555556}, "
            "\"upper\": null},\n"
            "  \"scan\": [\n"
            "    {\"x\": 0.99999, \"y\": 0, \"labels\": [\"zero\"], \"verdict\": "
            "\"label-differs\", \"point\": 0},\n"
            "    {\"x\": 1.00001, \"y\": 0, \"labels\": [\"zero\"], \"verdict\": \"duplicate\", "
            "\"point\": 0},\n"
            "    {\"x\": 7, \"y\": -1.5, \"labels\": [], \"verdict\": \"no-such-point\", "
            "\"point\": null},\n"
            "    {\"x\": 2.5, \"y\": 1e+300, \"labels\": [\"inflection\"], \"verdict\": "
            "\"confirmed\", \"point\": 1, \"digits\": 16}\n"
            "  ],\n"
            "  \"missed\": [1],\n"
            "  \"warnings\": [\n"
            "    \"Warnung \xC3\xA4\"\n"
            "  ]\n"
            "}\n");
  // Without the audit there is no scan and nothing missed; an empty
  // interval has no range; an interval's ends stand in the input.
  ExactJsonInput none;
  // Lower above upper makes an empty interval, yet both ends are still written as given.
  none.lower = SketchValue{1, "1"};
  none.upper = SketchValue{-1, "-1"};
  CurveSketch empty;
  // An empty sketch must give "range": null.
  empty.empty = true;
  none.sketch = &empty;
  const std::string document = exactJson(none);
  EXPECT_NE(document.find("\"interval\": {\"lower\": {\"exact\": \"1\", \"double\": 1}, "
                          "\"upper\": {\"exact\": \"-1\", \"double\": -1}}"),
            std::string::npos);
  // With no audit, warnings follow the range directly.
  EXPECT_NE(document.find("\"range\": null,\n  \"warnings\": []\n}\n"), std::string::npos);
  EXPECT_EQ(document.find("\"scan\""), std::string::npos);
}

}  // namespace
