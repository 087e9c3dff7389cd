// Classification and result report.
#include "analysis/report.h"

#include <cmath>

#include "platform/extended.h"
#include "platform/extended_arithmetic.h"
#include "platform/number_text.h"
#include "platform/text_output.h"

namespace {

// Only label, x and y reach the report; y stays 0.0 when f is exactly zero, which is why a zero's
// row prints no y.
ReportRow rowOfHit(const SearchHit& hit) {
  ReportRow row;
  row.label = classifyHit(hit);
  row.x = hit.x;
  if (hit.f != 0.0) row.y = hit.f;
  return row;
}

// The report's loop: search(start) finds the next hit from start on.
template <typename Search, typename TakeRow>
void forEachRow(const Options& options, Search&& search, TakeRow&& takeRow) {
  double start = options.lower;
  for (;;) {
    SearchHit hit = search(start);
    // A hit beyond upper means nothing is left in the interval, so it ends the report without a
    // row.
    if (hit.x > options.upper) return;
    if (!takeRow(rowOfHit(hit))) return;
    // Resuming at hit.x would find the same point again; the next search starts continuation
    // further on, added as the scan adds its steps.
    start = extendedAdd(hit.x, options.continuation);
  }
}

}  // namespace

// The search state is built from p once and shared by every search call of the loop.
void searchReportRows(const Options& options, const Polynomial& p, const ReportRowTaker& takeRow) {
  PointSearch search = startPointSearch(p);
  forEachRow(
      options,
      [&](double start) { return findNextPoint(search, start, options.upper, options.step); },
      takeRow);
}

std::vector<ReportRow> runPointSearch(const Options& options, const Polynomial& p) {
  std::vector<ReportRow> rows;
  searchReportRows(options, p, [&rows](const ReportRow& row) {
    rows.push_back(row);
    return true;
  });
  return rows;
}

std::vector<ReportRow> runPointSearchWith(const Options& options, const Polynomial& p,
                                          const PointSearchFunction& search) {
  std::vector<ReportRow> rows;
  forEachRow(
      options, [&](double start) { return search(start, options.upper, options.step, p); },
      [&rows](const ReportRow& row) {
        rows.push_back(row);
        return true;
      });
  return rows;
}

// Labels stack in order: f == 0 with d1 == 0 and d2 > 0 gives Nullstelle then Minimum. A d2 of 0
// with d3 also 0 adds no saddle or inflection label, and a d1 of 0 with d2 of 0 adds neither
// extremum.
std::string classifyHit(const SearchHit& hit) {
  std::string label;
  if (hit.f == 0.0) label += REPORT_LABEL_ZERO;
  if (hit.d1 == 0.0) {
    if (signOf(hit.d2) == -1) label += REPORT_LABEL_MAXIMUM;
    if (signOf(hit.d2) == 1) label += REPORT_LABEL_MINIMUM;
  }
  if (hit.d2 == 0.0 && hit.d3 != 0.0)
    label += hit.d1 == 0.0 ? REPORT_LABEL_SADDLE : REPORT_LABEL_INFLECTION;
  return label;
}

void printReport(const Polynomial& p, const std::vector<ReportRow>& rows) {
  printReportHeading(p);
  for (const ReportRow& row : rows)
    printReportLine(row);
}

void printReportHeading(const Polynomial& p) {
  printText("", true);
  printText("    Polynom ", false);
  printText(polynomialText(p, POLYNOMIAL_DISPLAY), true);
  printText("", true);
}

void printReportLine(const ReportRow& row) {
  printReportRow(row);
  printText("", true);
}

void printReportRow(const ReportRow& row) {
  printText(reportRowText(row), false);
}

std::string reportRowText(const ReportRow& row) {
  std::string text = row.label + " " + signedNumberText(row.x);
  if (row.y != 0.0) text.append(" (y =").append(signedNumberText(row.y)).append(")");
  return text;
}

// A nonzero valueRange is returned as given. Otherwise, for a row at x = -9: 1.1 * 9 = 9.9, floor
// 9, plus 2 gives 11; no rows give 2.
double autoPlotRange(const std::vector<ReportRow>& rows, double valueRange) {
  if (valueRange != 0.0) return valueRange;
  double largest = 0.0;
  for (const ReportRow& row : rows) {
    if (std::fabs(row.x) > largest) largest = std::fabs(row.x);
    if (std::fabs(row.y) > largest) largest = std::fabs(row.y);
  }
  // The product keeps its extended precision until it is rounded down.
  Extended scaled = Extended(1.1) * largest;
  return static_cast<double>(extendedFloor(scaled)) + 2.0;
}
