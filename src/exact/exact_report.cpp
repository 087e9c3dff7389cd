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

// The label column's words with single blanks: "doppelte Nullstelle Minimum".
std::string labelWords(const ExactPoint& point) {
  std::string words;
  for (char c : rowOfPoint(point).label) {
    if (c == ' ' && (words.empty() || words.back() == ' ')) continue;
    words += c;
  }
  if (!words.empty() && words.back() == ' ') words.pop_back();
  return words;
}

// " = form", or nothing when there is no form.
std::string formPart(const std::string& form) {
  return form.empty() ? std::string() : " = " + form;
}

void printPointLines(const ExactReportInput& report, const std::vector<int>& which) {
  const std::vector<ExactPoint>& points = report.analysis.points;
  for (int i : which) {
    const size_t at = static_cast<size_t>(i);
    printText(
        exactPointLine(points[at], at < report.forms.size() ? report.forms[at] : PointForms()),
        true);
  }
}

std::string intervalText(const Options& options) {
  std::string text = "[";
  text.append(formatNumber(options.lower)).append(", ").append(formatNumber(options.upper));
  return text.append("]");
}

void printPointsSection(const ExactReportInput& report) {
  const ExactAnalysis& analysis = report.analysis;
  printText(report.allReal ? "    Alle reellen Punkte"
                           : "    Punkte im Intervall " + intervalText(report.options),
            true);
  printText("", true);
  std::vector<int> all;
  for (size_t i = 0; i < analysis.points.size(); ++i)
    all.push_back(static_cast<int>(i));
  printPointLines(report, all);
  if (analysis.points.empty())
    printText(report.allReal ? " Kein Punkt." : " Kein Punkt im Intervall.", true);
  if (!report.allReal) {
    const size_t outside = static_cast<size_t>(analysis.outside);
    printText(std::string(" ") +
                  (outside == 0   ? std::string("Kein weiterer Punkt liegt")
                   : outside == 1 ? std::string("1 weiterer Punkt liegt")
                                  : std::to_string(outside) + " weitere Punkte liegen") +
                  " au\xE1"
                  "erhalb des Intervalls.",
              true);
  }
}

void printAuditSection(const ExactReportInput& report, const ScanAudit& audit) {
  const Options& options = report.options;
  printText("", true);
  printText("    Suchlauf von polyvista (Intervall " + intervalText(options) + ", Schrittweite " +
                formatNumber(options.step) + ", Fortsetzungsabstand " +
                formatNumber(options.continuation) + ")",
            true);
  printText("", true);
  if (audit.rows.empty()) printText(" Keine Zeilen.", true);
  for (const AuditedRow& row : audit.rows) {
    printReportRow(row.row);
    printText("   " + verdictText(row, report.analysis.points), true);
  }
  if (!audit.missed.empty()) {
    printText("", true);
    printText("    Vom Suchlauf nicht gefunden", true);
    printText("", true);
    printPointLines(report, audit.missed);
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

std::string exactPointLine(const ExactPoint& point, const PointForms& forms) {
  const ReportRow row = rowOfPoint(point);
  const std::string x = formatNumber(row.x);
  // As printNumber: a blank stands where a minus sign would.
  std::string line = row.label + " " + (x[0] == '-' ? "" : " ") + x + formPart(forms.x);
  if ((point.labels & LABEL_ZERO) == 0)
    line += " (y = " + formatNumber(row.y) + formPart(forms.y) + ")";
  return line;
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

std::string verdictText(const AuditedRow& row, const std::vector<ExactPoint>& points) {
  std::string text = "[";
  text.append(verdictWord(row.verdict));
  if (row.verdict == VERDICT_CONFIRMED)
    text += ", " + counted(static_cast<size_t>(row.digits), "Stelle", "Stellen");
  if (row.verdict == VERDICT_LABEL_DIFFERS)
    text += ", richtig: " + labelWords(points[static_cast<size_t>(row.point)]);
  return text + "]";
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

void printExactReport(const ExactReportInput& report) {
  printReport(report.polynomial, {});
  printPointsSection(report);
  if (report.audit != nullptr) printAuditSection(report, *report.audit);
}
