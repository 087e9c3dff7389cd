#include "exact/exact_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_output.h"

namespace {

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
  for (const auto& c : cases)
    EXPECT_EQ(multiplicityWord(c.multiplicity), c.word) << c.multiplicity;
}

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

TEST(PrintExactReport, PointsAuditMissedAndSummary) {
  Polynomial p;
  p.coefficients = {1, 0, -4};
  Options options;
  options.lower = -2;
  options.upper = 2;
  ExactAnalysis analysis;
  analysis.points = {
      {-2, -2, -2, 0, LABEL_ZERO, 1}, {0, 0, 0, -4, LABEL_MINIMUM, 0}, {2, 2, 2, 0, LABEL_ZERO, 1}};
  ScanAudit audit = auditScan(options, p, analysis.points);
  testing::internal::CaptureStdout();
  printExactReport(p, options, analysis, audit);
  flushTextOutput();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "\r\n    Polynom  x^2 +0x -4\r\n\r\n"
            " Nullstelle  -2\r\n"
            "    Minimum   0 (y =-4)\r\n"
            " Nullstelle   2\r\n"
            "\r\n    Suchlauf von polyvista (Schrittweite 1e-05, Fortsetzungsabstand 1e-07)\r\n\r\n"
            " Nullstelle  -2   [best\x84tigt]\r\n"
            "    Minimum  -2.534427549557497e-09 (y =-4)   [best\x84tigt]\r\n"
            "\r\n    Vom Suchlauf nicht gefunden\r\n\r\n"
            " Nullstelle   2\r\n"
            "\r\n Suchlauf: 2 Zeilen, davon 2 best\x84tigt, 0 Wiederholungen, 0 mit anderer "
            "Bezeichnung, 0 ohne Punkt; 1 Punkt nicht gefunden.\r\n");
}

TEST(PrintExactReport, EmptyIntervalAndPointsOutside) {
  Polynomial p;
  p.coefficients = {1, 0, -4};
  Options options;
  options.lower = 5;
  options.upper = -5;
  ExactAnalysis analysis;
  analysis.outside = 3;
  testing::internal::CaptureStdout();
  printExactReport(p, options, analysis, auditScan(options, p, analysis.points));
  analysis.outside = 1;
  printExactReport(p, options, analysis, ScanAudit());
  flushTextOutput();
  const std::string block =
      "\r\n    Polynom  x^2 +0x -4\r\n\r\n"
      " Kein Punkt im Intervall 5 bis -5.\r\n"
      " 3 weitere Punkte liegen au\xE1"
      "erhalb des Intervalls.\r\n"
      "\r\n    Suchlauf von polyvista (Schrittweite 1e-05, Fortsetzungsabstand 1e-07)\r\n\r\n"
      "\r\n Suchlauf: 0 Zeilen, davon 0 best\x84tigt, 0 Wiederholungen, 0 mit anderer "
      "Bezeichnung, 0 ohne Punkt; 0 Punkte nicht gefunden.\r\n";
  std::string second = block;
  second.replace(second.find(" 3 weitere Punkte liegen"), 24, " 1 weiterer Punkt liegt");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), block + second);
}

}  // namespace
