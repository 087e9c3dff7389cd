// The certified report in polyvista's layout and German words: the
// polynomial, every certified point with its multiplicity, the points
// outside the interval, and the audit of the scan's rows with a summary.
// Texts are code page 850 bytes written through the platform text output.
#pragma once

#include <string>

#include "analysis/options.h"
#include "analysis/polynomial.h"
#include "analysis/report.h"
#include "exact/exact_analysis.h"
#include "exact/scan_audit.h"

// The German word for a zero of multiplicity m, in the form that stands
// before "Nullstelle": "" for m < 2, "doppelte", "dreifache", ... up to the
// word for 12, and the digits with "-fache" above ("13-fache").
std::string multiplicityWord(int multiplicity);

// The point as a report row: the label column in polyvista's words (the
// zero label preceded by the multiplicity word), x, and y (0 for zeros).
ReportRow rowOfPoint(const ExactPoint& point);

// The German word for a verdict: confirmed "bestaetigt" (with a-umlaut),
// "Wiederholung", "andere Bezeichnung", "kein solcher Punkt".
std::string verdictWord(ScanVerdict verdict);

// The one-line summary of the audit.
std::string auditSummary(const ScanAudit& audit);

// Writes the whole report: empty line, polynomial line, empty line, the
// points (or the line that the interval holds none), the count of points
// outside, then the scan's rows with their verdicts (or a line that there
// are none), the missed points and the summary.
void printExactReport(const Polynomial& p, const Options& options, const ExactAnalysis& analysis,
                      const ScanAudit& audit);
