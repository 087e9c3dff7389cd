/*
 * Tests of the German report text for the exact analysis: the multiplicity words, the label column
 * of report rows, single point lines with their exact forms, the verdict brackets of audited rows,
 * and whole printed reports. The whole-report tests capture stdout, call printExactReport, then
 * flushTextOutput before reading the capture, because the text goes through the platform text
 * output and may not have reached stdout before the flush. Expected lines end in "\r\n", and the
 * escaped bytes in the strings are the code page 850 bytes the report writes.
 */
#include "exact/exact_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_output.h"

namespace {

// The cases cover both edges of the word list: 0 and 1 give no word, 12 still has a word, and 13
// and 200 switch to digits with "-fache".
TEST(MultiplicityWord, WordsUpToTwelveThenDigits) {
  const struct {
    int multiplicity;
    const char* word;
  } cases[] = {
      {0, ""},           {1, ""},
      {2, "doppelte"},   {3, "dreifache"},
      {4, "vierfache"},  {5, "f\x81nffache"},
      {10, "zehnfache"}, {12, "zw\x94lffache"},
      {13, "13-fache"},  {200, "200-fache"},
  };
  // Streaming the multiplicity names the failing case in the test output.
  for (const auto& c : cases)
    EXPECT_EQ(multiplicityWord(c.multiplicity), c.word) << c.multiplicity;
}

// Each case gives three equal x values, then y, labels and multiplicity. The zero of multiplicity
// 1 gets no word, and a point without the zero label keeps its own y (-4).
TEST(RowOfPoint, LabelColumnInPolyvistasWordsWithTheMultiplicity) {
  const struct {
    ExactPoint point;
    const char* label;
    double y;
  } cases[] = {
      {{1, 1, 1, 0, LABEL_ZERO | LABEL_MINIMUM, 4}, " vierfache Nullstelle     Minimum ", 0.0},
      {{0, 0, 0, 0, LABEL_ZERO | LABEL_SADDLE, 3}, " dreifache Nullstelle  Sattelpunkt ", 0.0},
      {{2, 2, 2, 0, LABEL_ZERO | LABEL_INFLECTION, 1}, " Nullstelle  Wendepunkt ", 0.0},
      {{0, 0, 0, -4, LABEL_MAXIMUM, 0}, "    Maximum ", -4.0},
  };
  for (const auto& c : cases) {
    ReportRow row = rowOfPoint(c.point);
    EXPECT_EQ(row.label, c.label);
    EXPECT_EQ(row.x, c.point.x);
    EXPECT_EQ(row.y, c.y);
  }
}

// The polynomial's text prints the last coefficient as 1, although it is 1.0000000000000002. The
// heading says all real points because allReal defaults to true. The default Options give the scan
// interval, step and continuation shown in the scan heading. With no forms, the minimum's line has
// no " = " parts. Every one of the 11 scan rows gets "kein solcher Punkt", and the one true point
// is listed again as missed.
TEST(PrintExactReport, NoiseRowsAndTheMissedMinimum) {
  // (x-1)^4 + 2^-52 has no zero; the scan's zeros are rounding noise and
  // its minimum at 1 is missed.
  Polynomial p;
  // The coefficients run from the highest power down, as the printed "x^4 -4x^3 ..." shows.
  p.coefficients = {1, -4, 6, -4, 1.0000000000000002};
  const Options options;
  ExactAnalysis analysis;
  analysis.points = {{1, 1, 1, 2.220446049250313e-16, LABEL_MINIMUM, 0}};
  ScanAudit audit = auditScan(options, p, analysis.points);
  ExactReportInput report;
  report.polynomial = p;
  report.analysis = analysis;
  report.audit = &audit;
  testing::internal::CaptureStdout();
  printExactReport(report);
  flushTextOutput();
  std::string rows;
  for (const char* x :
       {"0.9999493699058624", "0.9999891525164373", "1.000000196135823", "1.000000296153555",
        "1.000030396153555", "1.000050496153554", "1.000050596153554", "1.000050696153555",
        "1.000050796153555", "1.000060896153555", "1.000070996153555"})
    rows += std::string(" Nullstelle   ") + x + "   [kein solcher Punkt]\r\n";
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "\r\n    Polynom  x^4 -4x^3 +6x^2 -4x +1\r\n\r\n"
            "    Alle reellen Punkte\r\n\r\n"
            "    Minimum   1 (y = 2.220446049250313e-16)\r\n"
            "\r\n    Suchlauf von polyvista (Intervall [-10, 10], Schrittweite 1e-05, "
            "Fortsetzungsabstand 1e-07)\r\n\r\n" +
                rows +
                "\r\n    Vom Suchlauf nicht gefunden\r\n\r\n"
                "    Minimum   1 (y = 2.220446049250313e-16)\r\n"
                "\r\n Suchlauf: 11 Zeilen, davon 0 best\x84tigt, 0 Wiederholungen, 0 mit anderer "
                "Bezeichnung, 11 ohne Punkt; 1 Punkt nicht gefunden.\r\n");
}

// lower 5 above upper -5 makes an empty interval, so no point lies in it. The same report is
// printed three times to show the plural, singular and "Kein" wordings of the outside count. The
// third run has no audit, so its scan section is absent.
TEST(PrintExactReport, EmptyIntervalAndPointsOutside) {
  Polynomial p;
  p.coefficients = {1, 0, -4};
  Options options;
  options.lower = 5;
  options.upper = -5;
  ExactReportInput report;
  report.polynomial = p;
  report.options = options;
  report.allReal = false;
  // The interval's ends are printed from these texts, not from the doubles.
  report.lowerText.append("5");
  report.upperText.append("-5");
  report.analysis.outside = 3;
  const ScanAudit audit = auditScan(options, p, {});
  report.audit = &audit;
  testing::internal::CaptureStdout();
  printExactReport(report);
  report.analysis.outside = 1;
  printExactReport(report);
  report.analysis.outside = 0;
  report.audit = nullptr;
  printExactReport(report);
  flushTextOutput();
  const std::string head =
      "\r\n    Polynom  x^2 +0x -4\r\n\r\n"
      "    Punkte im Intervall [5, -5]\r\n\r\n"
      " Kein Punkt im Intervall.\r\n";
  // An audit of no points and an empty interval still prints its heading and summary, and "0
  // Punkte" takes the plural.
  const std::string scan =
      "\r\n    Suchlauf von polyvista (Intervall [5, -5], Schrittweite 1e-05, "
      "Fortsetzungsabstand 1e-07)\r\n\r\n"
      " Keine Zeilen.\r\n"
      "\r\n Suchlauf: 0 Zeilen, davon 0 best\x84tigt, 0 Wiederholungen, 0 mit anderer "
      "Bezeichnung, 0 ohne Punkt; 0 Punkte nicht gefunden.\r\n";
  EXPECT_EQ(testing::internal::GetCapturedStdout(), head +
                                                        " 3 weitere Punkte liegen au\xE1"
                                                        "erhalb des Intervalls.\r\n" +
                                                        scan + head +
                                                        " 1 weiterer Punkt liegt au\xE1"
                                                        "erhalb des Intervalls.\r\n" +
                                                        scan + head +
                                                        " Kein weiterer Punkt liegt au\xE1"
                                                        "erhalb des Intervalls.\r\n");
}

// The PointForms order here is exact x, exact y, then the decimal texts of x and y. When forms are
// given, their decimal text (…258) replaces the double's own text (…257).
TEST(ExactPointLine, ExactFormsFollowTheDecimals) {
  // -sqrt(3)/3 = -0.57735026918962576...; its nearest double prints as
  // ...257, the exact value rounds to ...258.
  const ExactPoint inflection{-0.5773502691896257, -0.5773502691896257, -0.5773502691896257,
                              -0.5555555555555556, LABEL_INFLECTION,    0};
  const ExactPoint doubleZero{1, 1, 1, 0, LABEL_ZERO | LABEL_MINIMUM, 2};
  const ExactPoint saddle{0, 0, 0, 1, LABEL_SADDLE | LABEL_INFLECTION, 0};
  const ExactPoint maximum{2.5, 2.5, 2.5, 4, LABEL_MAXIMUM, 0};
  EXPECT_EQ(exactPointLine(inflection,
                           {"-sqrt(3)/3", "-5/9", "-0.5773502691896258", "-0.5555555555555556"}),
            " Wendepunkt  -0.5773502691896258 = -sqrt(3)/3 (y = -0.5555555555555556 = -5/9)");
  EXPECT_EQ(exactPointLine(inflection, {}),
            " Wendepunkt  -0.5773502691896257 (y = -0.5555555555555556)");
  // A form that only repeats the decimal is left out.
  EXPECT_EQ(exactPointLine(doubleZero, {"1", "0", "1", "0"}),
            " doppelte Nullstelle     Minimum   1");
  // Forms equal to the decimals add nothing, for both x and y.
  EXPECT_EQ(exactPointLine(saddle, {"0", "1", "0", "1"}), " Sattelpunkt  Wendepunkt   0 (y = 1)");
  // Only x gets " = 5/2", because y's form "4" matches its decimal.
  EXPECT_EQ(exactPointLine(maximum, {"5/2", "4", "2.5", "4"}), "    Maximum   2.5 = 5/2 (y = 4)");
}

// The right labels in the differing case come from the point in points, so they carry its
// multiplicity word "vierfache". One agreeing digit takes the singular "Stelle".
TEST(VerdictText, ConfirmedRowsCountDigitsOtherLabelsNameTheRightOnes) {
  const std::vector<ExactPoint> points = {{1, 1, 1, 0, LABEL_ZERO | LABEL_MINIMUM, 4}};
  EXPECT_EQ(
      verdictText({{" Nullstelle ", 0.9999, 0}, LABEL_ZERO, VERDICT_LABEL_DIFFERS, 0}, points),
      "[andere Bezeichnung, richtig: vierfache Nullstelle Minimum]");
  EXPECT_EQ(verdictText({{" Nullstelle ", 1, 0}, LABEL_ZERO, VERDICT_CONFIRMED, 0, 16}, points),
            "[best\x84tigt, 16 Stellen]");
  EXPECT_EQ(verdictText({{" Nullstelle ", 1, 0}, LABEL_ZERO, VERDICT_CONFIRMED, 0, 1}, points),
            "[best\x84tigt, 1 Stelle]");
  EXPECT_EQ(verdictText({{" Nullstelle ", 2, 0}, LABEL_ZERO, VERDICT_DUPLICATE, 0}, points),
            "[Wiederholung]");
}

}  // namespace
