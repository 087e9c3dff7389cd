// The certified report. Code page 850 bytes: 0x84 a-umlaut, 0x94 o-umlaut,
// 0xE1 sharp s.
#include "exact/exact_report.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "exact/point_labels.h"
#include "exact/verdict_names.h"
#include "platform/cp850_literal.h"
#include "platform/number_text.h"
#include "platform/text_output.h"

namespace {

// Indexed by multiplicity minus 2, so "doppelte" is 2 and "zwölffache" is 12. The _cp850 literals
// give the umlaut words the report's code page bytes.
constexpr const char* MULTIPLICITY_WORDS[] = {
    "doppelte",  "dreifache", "vierfache", "fünffache"_cp850, "sechsfache",       "siebenfache",
    "achtfache", "neunfache", "zehnfache", "elffache",        "zwölffache"_cp850,
};

// "1 Zeile" / "2 Zeilen": the count and the singular or plural word.
std::string counted(size_t count, const char* singular, const char* plural) {
  return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

// The label column's words with single blanks: "doppelte Nullstelle Minimum".
std::string labelWords(const ExactPoint& point) {
  // Collapses the label column's padding. Leading blanks and runs of blanks are skipped, and one
  // trailing blank is removed afterwards.
  std::string words;
  for (char c : rowOfPoint(point).label) {
    if (c == ' ' && (words.empty() || words.back() == ' ')) continue;
    words += c;
  }
  if (!words.empty() && words.back() == ' ') words.pop_back();
  return words;
}

// " = form", or nothing when there is no form or it only repeats the
// decimal ("1 = 1").
std::string formPart(const std::string& decimal, const std::string& form) {
  // Suppressed when the exact form equals the decimal, so "1" with form "1" prints no " = 1".
  return form.empty() || form == decimal ? std::string() : " = " + form;
}

// which holds indices into points. A point without a form entry prints with an empty PointForms.
void printPointLines(const ExactReportInput& report, const std::vector<int>& which) {
  const std::vector<ExactPoint>& points = report.analysis.points;
  for (int i : which) {
    const size_t at = static_cast<size_t>(i);
    printText(
        exactPointLine(points[at], at < report.forms.size() ? report.forms[at] : PointForms()),
        true);
  }
}

std::string intervalText(const std::string& lower, const std::string& upper) {
  std::string text = "[";
  text.append(lower).append(", ").append(upper);
  return text.append("]");
}

// The scan's own interval, from the options, as decimals.
std::string intervalText(const Options& options) {
  return intervalText(formatNumber(options.lower), formatNumber(options.upper));
}

constexpr size_t SKETCH_LABEL_WIDTH = 32;
constexpr const char* MINUS_INFINITY = "-unendlich";
constexpr const char* PLUS_INFINITY = "+unendlich";

struct SymmetryText {
  Symmetry symmetry;
  const char* text;
};
constexpr SymmetryText SYMMETRY_TEXTS[] = {
    {SYMMETRY_NONE, "weder zur y-Achse noch zum Ursprung symmetrisch"},
    {SYMMETRY_EVEN, "achsensymmetrisch zur y-Achse"},
    {SYMMETRY_ODD, "punktsymmetrisch zum Ursprung"},
};

// " label      text": the label column padded to one width.
std::string sketchLine(const std::string& label, const std::string& text) {
  std::string line = " " + label;
  // Pads to 32 columns, but always keeps at least one blank after a label of that length or more.
  // " Symmetrie" (10 characters) gets 22 blanks.
  line.resize(std::max(SKETCH_LABEL_WIDTH, line.size() + 1), ' ');
  return line + text;
}

std::string valueText(const SketchValue& v) {
  // The exact text wins; the double is formatted only when no exact form exists.
  return v.exact.empty() ? formatNumber(v.value) : v.exact;
}

// A point as an interval end: its exact form, or its decimal.
std::string pointText(const ExactReportInput& report, int i) {
  const size_t at = static_cast<size_t>(i);
  // A point's exact x is used when present, otherwise its decimal x.
  if (at < report.forms.size() && !report.forms[at].x.empty()) return report.forms[at].x;
  return formatNumber(report.analysis.points[at].x);
}

std::string stretchText(const ExactReportInput& report, const SketchInterval& s) {
  // Only an end at infinity, over all reals, gets a round bracket. With an interval, RANGE_END
  // stands for the interval's end, which belongs to it, so it stays closed. {RANGE_END, 0} over
  // all reals gives "(-unendlich, x0]".
  std::string text(s.from == RANGE_END && report.allReal ? "(" : "[");
  text.append(s.from != RANGE_END ? pointText(report, s.from)
              : report.allReal    ? std::string(MINUS_INFINITY)
                                  : report.lowerText);
  text.append(", ");
  text.append(s.to != RANGE_END ? pointText(report, s.to)
              : report.allReal  ? std::string(PLUS_INFINITY)
                                : report.upperText);
  return text.append(s.to == RANGE_END && report.allReal ? ")" : "]");
}

// "[a, b] und [c, d]", or "nirgends".
std::string stretchesText(const ExactReportInput& report,
                          const std::vector<SketchInterval>& stretches) {
  if (stretches.empty()) return "nirgends";
  std::string text;
  for (const SketchInterval& s : stretches)
    text += (text.empty() ? "" : " und ") + stretchText(report, s);
  return text;
}

std::string limitText(int sign, const CurveSketch& sketch) {
  // A limit sign of 0 is written as f(x) equal to the y-intercept's value.
  if (sign == 0) return "f(x) = " + valueText(sketch.yIntercept);
  return std::string("f(x) -> ") + (sign > 0 ? PLUS_INFINITY : MINUS_INFINITY);
}

std::string rangeText(const CurveSketch& sketch) {
  if (sketch.empty) return "leer";
  if (sketch.least && sketch.greatest) {
    const std::string low = valueText(*sketch.least), high = valueText(*sketch.greatest);
    // Both the double and the text must match to collapse to a single "y = " value. Otherwise both
    // bounds are shown.
    if (sketch.least->value == sketch.greatest->value && low == high) return "y = " + low;
    return low + " <= y <= " + high;
  }
  // One bound missing: the range is written as unbounded on that side.
  if (sketch.least) return "y >= " + valueText(*sketch.least);
  if (sketch.greatest) return "y <= " + valueText(*sketch.greatest);
  return "alle reellen Zahlen";
}

void addEndLines(const ExactReportInput& report, const CurveSketch& sketch,
                 std::vector<std::string>& lines) {
  // The boundary values replace the limit lines only with an interval and both end values present.
  // Otherwise the behaviour at both infinities is printed.
  if (!report.allReal && sketch.atLower && sketch.atUpper) {
    lines.push_back(sketchLine(
        "Randwerte", "f(" + report.lowerText + ") = " + valueText(*sketch.atLower) + ", f(" +
                         report.upperText + ") = " + valueText(*sketch.atUpper)));
    return;
  }
  lines.push_back(sketchLine(std::string("Verhalten für x -> "_cp850) + MINUS_INFINITY,
                             limitText(sketch.limitBelow, sketch)));
  lines.push_back(sketchLine(std::string("Verhalten für x -> "_cp850) + PLUS_INFINITY,
                             limitText(sketch.limitAbove, sketch)));
}

void addShapeLines(const ExactReportInput& report, const CurveSketch& sketch,
                   std::vector<std::string>& lines) {
  if (sketch.empty) return;
  // Degree 0 or less reads as constant, and degree 1 or less as having no curvature. In both cases
  // the stretch lists are not printed.
  if (sketch.degree <= 0) {
    lines.push_back(sketchLine("Monotonie", "f ist konstant"));
  } else {
    lines.push_back(
        sketchLine("streng monoton steigend", stretchesText(report, sketch.increasing)));
    lines.push_back(sketchLine("streng monoton fallend", stretchesText(report, sketch.decreasing)));
  }
  if (sketch.degree <= 1) {
    lines.push_back(sketchLine("Krümmung"_cp850, "keine, f'' = 0"));
  } else {
    lines.push_back(sketchLine("linksgekrümmt"_cp850, stretchesText(report, sketch.convex)));
    lines.push_back(sketchLine("rechtsgekrümmt"_cp850, stretchesText(report, sketch.concave)));
  }
}

void printSketchSection(const ExactReportInput& report, const CurveSketch& sketch) {
  printText("", true);
  printText("    Kurvendiskussion", true);
  printText("", true);
  for (const std::string& line : sketchLines(report, sketch))
    printText(line, true);
}

void printPointsSection(const ExactReportInput& report) {
  const ExactAnalysis& analysis = report.analysis;
  printText(report.allReal
                ? "    Alle reellen Punkte"
                : "    Punkte im Intervall " + intervalText(report.lowerText, report.upperText),
            true);
  printText("", true);
  std::vector<int> all;
  for (size_t i = 0; i < analysis.points.size(); ++i)
    all.push_back(static_cast<int>(i));
  printPointLines(report, all);
  if (analysis.points.empty())
    printText(report.allReal ? " Kein Punkt." : " Kein Punkt im Intervall.", true);
  if (!report.allReal) {
    // The count of points outside is reported only with an interval: singular, plural, or "Kein
    // weiterer".
    const size_t outside = static_cast<size_t>(analysis.outside);
    printText(std::string(" ") +
                  (outside == 0   ? std::string("Kein weiterer Punkt liegt")
                   : outside == 1 ? std::string("1 weiterer Punkt liegt")
                                  : std::to_string(outside) + " weitere Punkte liegen") +
                  " außerhalb des Intervalls."_cp850,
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
  // Each scanned row is printed as the scan printed it, then its verdict on an indented line.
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
  // Below 2 there is no word. Multiplicities 2 to 12 use the table, and from 13 on the number is
  // used: 13 gives "13-fache".
  if (multiplicity < 2) return "";
  const int words = static_cast<int>(std::size(MULTIPLICITY_WORDS));
  if (multiplicity - 2 < words) return MULTIPLICITY_WORDS[multiplicity - 2];
  return std::to_string(multiplicity) + "-fache";
}

ReportRow rowOfPoint(const ExactPoint& point) {
  ReportRow row;
  for (const PointLabelText& l : POINT_LABEL_TEXTS) {
    if ((point.labels & l.bit) == 0) continue;
    // The multiplicity word goes just before the zero's label, so a double zero reads "doppelte"
    // then the zero text.
    if (l.bit == LABEL_ZERO && point.multiplicity >= 2)
      row.label.append(" ").append(multiplicityWord(point.multiplicity));
    row.label += l.text;
  }
  row.x = point.x;
  // A zero's y is printed as exactly 0 rather than its computed double.
  row.y = (point.labels & LABEL_ZERO) != 0 ? 0.0 : point.y;
  return row;
}

std::string exactPointLine(const ExactPoint& point, const PointForms& forms) {
  const ReportRow row = rowOfPoint(point);
  // Beside an exact form, the decimal is that of the exact value.
  const std::string x = forms.xDecimal.empty() ? formatNumber(row.x) : forms.xDecimal;
  // As printNumber: a blank stands where a minus sign would.
  std::string line = row.label + " " + (x[0] == '-' ? "" : " ") + x + formPart(x, forms.x);
  // The y part appears only for points that are not zeros.
  if ((point.labels & LABEL_ZERO) == 0) {
    const std::string y = forms.yDecimal.empty() ? formatNumber(row.y) : forms.yDecimal;
    line += " (y = " + y + formPart(y, forms.y) + ")";
  }
  return line;
}

std::string verdictWord(ScanVerdict verdict) {
  return verdictNames(verdict).word;
}

std::string verdictText(const AuditedRow& row, const std::vector<ExactPoint>& points) {
  std::string text = "[";
  text.append(verdictWord(row.verdict));
  if (row.verdict == VERDICT_CONFIRMED)
    text += ", " + counted(static_cast<size_t>(row.digits), "Stelle", "Stellen");
  // Only a label-differs verdict reads row.point, as an index into points, to name the correct
  // labels.
  if (row.verdict == VERDICT_LABEL_DIFFERS)
    text += ", richtig: " + labelWords(points[static_cast<size_t>(row.point)]);
  return text + "]";
}

std::string auditSummary(const ScanAudit& audit) {
  // row.verdict indexes count directly, so each verdict value must be below the size of
  // VERDICT_NAMES. Every verdict is then listed, zero counts included.
  size_t count[std::size(VERDICT_NAMES)] = {};
  for (const AuditedRow& row : audit.rows)
    ++count[row.verdict];
  std::string text = "Suchlauf: " + counted(audit.rows.size(), "Zeile", "Zeilen") + ", davon ";
  const char* separator = "";
  for (const VerdictNames& v : VERDICT_NAMES) {
    text += separator + counted(count[v.verdict], v.summarySingular, v.summaryPlural);
    separator = ", ";
  }
  return text + "; " + counted(audit.missed.size(), "Punkt", "Punkte") + " nicht gefunden.";
}

std::vector<std::string> sketchLines(const ExactReportInput& report, const CurveSketch& sketch) {
  std::vector<std::string> lines;
  lines.push_back(
      sketchLine("Schnittpunkt mit der y-Achse", "f(0) = " + valueText(sketch.yIntercept)));
  // Exactly one line is added when the symmetry matches a table entry, and none otherwise.
  for (const SymmetryText& t : SYMMETRY_TEXTS) {
    if (t.symmetry == sketch.symmetry) lines.push_back(sketchLine("Symmetrie", t.text));
  }
  addEndLines(report, sketch, lines);
  addShapeLines(report, sketch, lines);
  lines.push_back(sketchLine("Wertebereich", rangeText(sketch)));
  return lines;
}

void printExactReport(const ExactReportInput& report) {
  // An empty polynomialText makes printReport print the polynomial with an empty row list.
  // Otherwise a heading with the given text is printed.
  if (report.polynomialText.empty()) {
    printReport(report.polynomial, {});
  } else {
    printText("", true);
    printText("    Polynom " + report.polynomialText, true);
    printText("", true);
  }
  printPointsSection(report);
  // The sketch and audit sections are printed only when their pointers are set.
  if (report.sketch != nullptr) printSketchSection(report, *report.sketch);
  if (report.audit != nullptr) printAuditSection(report, *report.audit);
}
