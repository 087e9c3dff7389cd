// The certified report in polyvista's layout and German words: the
// polynomial, every certified point with its multiplicity and exact forms,
// the points outside the interval, and on request the audit of the scan's
// rows with a summary.
// Texts are code page 850 bytes written through the platform text output.
#pragma once

#include <string>

#include "analysis/options.h"
#include "analysis/polynomial.h"
#include "analysis/report.h"
#include "exact/curve_sketch.h"
#include "exact/exact_analysis.h"
#include "exact/scan_audit.h"

// The German word for a zero of multiplicity m, in the form that stands
// before "Nullstelle": "" for m < 2, "doppelte", "dreifache", ... up to the
// word for 12, and the digits with "-fache" above ("13-fache").
std::string multiplicityWord(int multiplicity);

// The point as a report row: the label column in polyvista's words (the
// zero label preceded by the multiplicity word), x, and y (0 for zeros).
ReportRow rowOfPoint(const ExactPoint& point);

// One point's report line without the line break: the label column, x,
// " = " and its exact form when it has one that differs from the decimal
// text, and for a point that is no zero " (y = ", y, " = " and its form
// likewise, ")":
//   " Wendepunkt  -0.5773502691896258 = -sqrt(3)/3 (y = -0.5555555555555556 = -5/9)"
std::string exactPointLine(const ExactPoint& point, const PointForms& forms);

// The German word for a verdict, as VERDICT_NAMES gives it: confirmed
// "bestaetigt" (with a-umlaut), "Wiederholung", "andere Bezeichnung", "kein
// solcher Punkt".
std::string verdictWord(ScanVerdict verdict);

// The bracket behind an audited row: the verdict word, for a confirmed row
// the agreeing digits ("[bestaetigt, 16 Stellen]"), for a row with other
// labels the right ones ("[andere Bezeichnung, richtig: doppelte Nullstelle
// Minimum]").
std::string verdictText(const AuditedRow& row, const std::vector<ExactPoint>& points);

// The one-line summary of the audit.
std::string auditSummary(const ScanAudit& audit);

// What the report shows.
struct ExactReportInput {
  Polynomial polynomial;       // the doubles that the scan and the graph use
  std::string polynomialText;  // the polynomial line's text; empty: that of
                               // polynomial, as the scan's report shows it
  Options options;             // the interval; step and continuation of the scan
  bool allReal = true;         // no interval given: every real point is listed
  ExactAnalysis analysis;
  std::vector<PointForms> forms;        // one per point, or empty: no exact forms
  std::string lowerText;                // the interval's ends as the report shows
  std::string upperText;                // them, for an interval
  const CurveSketch* sketch = nullptr;  // none: no sketch section
  const ScanAudit* audit = nullptr;     // none: no scan ran
};

// The sketch section's lines, without line breaks: y-intercept, symmetry,
// behaviour at both ends (or f at the interval's ends), monotony,
// curvature, range of values.
std::vector<std::string> sketchLines(const ExactReportInput& report, const CurveSketch& sketch);

// Writes the whole report: empty line, polynomial line, empty line, the
// heading that says which points follow, an empty line, the points (or a
// line that there are none), the count of points outside an interval, the
// sketch section (an empty line, its heading, an empty line, its lines); with
// an audit then the scan's rows with their verdicts (or a line that there
// are none), the missed points and the summary.
void printExactReport(const ExactReportInput& report);
