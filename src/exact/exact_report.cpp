// The certified report. Code page 850 bytes: 0x84 a-umlaut, 0x94 o-umlaut,
// 0xE1 sharp s.
#include "exact/exact_report.h"

#include <cstdint>
#include <vector>

#include "exact/point_labels.h"
#include "platform/number_text.h"
#include "platform/text_output.h"

namespace {

constexpr const char* MULTIPLICITY_WORDS[] = {
    "doppelte",  "dreifache", "vierfache", "f\x81nffache", "sechsfache",    "siebenfache",
    "achtfache", "neunfache", "zehnfache", "elffache",     "zw\x94lffache",
};

// "1 Zeile" / "2 Zeilen": the count and the singular or plural word.
std::string counted(size_t count, const char* singular, const char* plural) {
  return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

void printPointLines(const std::vector<ExactPoint>& points, const std::vector<int>& which) {
  for (int i : which) {
    printReportRow(rowOfPoint(points[static_cast<size_t>(i)]));
    printText("", true);
  }
}

void printPointsSection(const Options& options, const ExactAnalysis& analysis) {
  std::vector<int> all;
  for (size_t i = 0; i < analysis.points.size(); ++i)
    all.push_back(static_cast<int>(i));
  printPointLines(analysis.points, all);
  if (analysis.points.empty()) {
    printText(" Kein Punkt im Intervall " + formatNumber(options.lower) + " bis " +
                  formatNumber(options.upper) + ".",
              true);
  }
  if (analysis.outside > 0) {
    const size_t outside = static_cast<size_t>(analysis.outside);
    printText(std::string(" ") +
                  (outside == 1 ? "1 weiterer Punkt liegt"
                                : std::to_string(outside) + " weitere Punkte liegen") +
                  " au\xE1"
                  "erhalb des Intervalls.",
              true);
  }
}

void printAuditSection(const Options& options, const ExactAnalysis& analysis,
                       const ScanAudit& audit) {
  printText("", true);
  printText("    Suchlauf von polyvista (Schrittweite " + formatNumber(options.step) +
                ", Fortsetzungsabstand " + formatNumber(options.continuation) + ")",
            true);
  printText("", true);
  if (audit.rows.empty()) printText(" Keine Zeilen.", true);
  for (const AuditedRow& row : audit.rows) {
    printReportRow(row.row);
    printText(std::string("   [").append(verdictWord(row.verdict)).append("]"), true);
  }
  if (!audit.missed.empty()) {
    printText("", true);
    printText("    Vom Suchlauf nicht gefunden", true);
    printText("", true);
    printPointLines(analysis.points, audit.missed);
  }
  printText("", true);
  printText(std::string(" ").append(auditSummary(audit)), true);
}

}  // namespace

std::string multiplicityWord(int multiplicity) {
  if (multiplicity < 2) return "";
  const int words = static_cast<int>(std::size(MULTIPLICITY_WORDS));
  if (multiplicity - 2 < words) return MULTIPLICITY_WORDS[multiplicity - 2];
  return std::to_string(multiplicity) + "-fache";
}

ReportRow rowOfPoint(const ExactPoint& point) {
  ReportRow row;
  for (const PointLabelText& l : POINT_LABEL_TEXTS) {
    if ((point.labels & l.bit) == 0) continue;
    if (l.bit == LABEL_ZERO && point.multiplicity >= 2)
      row.label.append(" ").append(multiplicityWord(point.multiplicity));
    row.label += l.text;
  }
  row.x = point.x;
  row.y = (point.labels & LABEL_ZERO) != 0 ? 0.0 : point.y;
  return row;
}

std::string verdictWord(ScanVerdict verdict) {
  switch (verdict) {
    case VERDICT_CONFIRMED:
      return "best\x84tigt";
    case VERDICT_DUPLICATE:
      return "Wiederholung";
    case VERDICT_LABEL_DIFFERS:
      return "andere Bezeichnung";
    case VERDICT_NO_SUCH_POINT:
      return "kein solcher Punkt";
  }
  return "";
}

std::string auditSummary(const ScanAudit& audit) {
  size_t count[4] = {0, 0, 0, 0};
  for (const AuditedRow& row : audit.rows)
    ++count[row.verdict];
  return "Suchlauf: " + counted(audit.rows.size(), "Zeile", "Zeilen") + ", davon " +
         std::to_string(count[VERDICT_CONFIRMED]) + " best\x84tigt, " +
         counted(count[VERDICT_DUPLICATE], "Wiederholung", "Wiederholungen") + ", " +
         std::to_string(count[VERDICT_LABEL_DIFFERS]) + " mit anderer Bezeichnung, " +
         std::to_string(count[VERDICT_NO_SUCH_POINT]) + " ohne Punkt; " +
         counted(audit.missed.size(), "Punkt", "Punkte") + " nicht gefunden.";
}

void printExactReport(const Polynomial& p, const Options& options, const ExactAnalysis& analysis,
                      const ScanAudit& audit) {
  printReport(p, {});
  printPointsSection(options, analysis);
  printAuditSection(options, analysis, audit);
}
