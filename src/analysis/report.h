// Classification and result report: collects the special points of the
// search interval, labels them in German, prints them under the polynomial
// and works out the value range of the graph.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "analysis/options.h"
#include "analysis/point_search.h"
#include "analysis/polynomial.h"

// The German label texts with their blanks; a row's label joins them in
// this order.
inline constexpr const char* REPORT_LABEL_ZERO = " Nullstelle ";
inline constexpr const char* REPORT_LABEL_MAXIMUM = "    Maximum ";
inline constexpr const char* REPORT_LABEL_MINIMUM = "    Minimum ";
inline constexpr const char* REPORT_LABEL_SADDLE = " Sattelpunkt ";
inline constexpr const char* REPORT_LABEL_INFLECTION = " Wendepunkt ";

struct ReportRow {
  std::string label;
  double x = 0.0;
  double y = 0.0;  // f at x, or 0.0 for a zero
};

// Every point from options.lower up to options.upper; each search resumes at
// the previous point plus options.continuation.
// REQUIRES: step and continuation move every position of the interval, and
// p is not zero everywhere; otherwise the list never ends.
std::vector<ReportRow> runPointSearch(const Options& options, const Polynomial& p);

// The rows of runPointSearch one at a time, in order, each handed to
// takeRow as soon as it is found, so that a long report need not be kept;
// the search stops early when takeRow returns false.
using ReportRowTaker = std::function<bool(const ReportRow& row)>;
void searchReportRows(const Options& options, const Polynomial& p, const ReportRowTaker& takeRow);

// The same with another search of findNextPoint's contract, such as
// findNextPointReference or a callable that checks each hit.
using PointSearchFunction =
    std::function<SearchHit(double start, double upper, double step, const Polynomial& p)>;
std::vector<ReportRow> runPointSearchWith(const Options& options, const Polynomial& p,
                                          const PointSearchFunction& search);

// The concatenated German labels that the forced zeros of hit stand for.
std::string classifyHit(const SearchHit& hit);

// Empty line, polynomial line, empty line, one line per row.
void printReport(const Polynomial& p, const std::vector<ReportRow>& rows);

// The parts of printReport: the three lines above the rows, and one row
// with its line break.
void printReportHeading(const Polynomial& p);
void printReportLine(const ReportRow& row);

// One row as printReport writes it: label, " ", x, and " (y =", y, ")"
// when y is not 0; no line break.
void printReportRow(const ReportRow& row);
// The text printReportRow writes.
std::string reportRowText(const ReportRow& row);

// floor(1.1 * largest |x| or |y|) + 2, or valueRange when it is not 0.
double autoPlotRange(const std::vector<ReportRow>& rows, double valueRange);
