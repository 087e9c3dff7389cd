// Audit of the scan: sets the rows that the point search reports beside the
// certified points and says for each row whether it is confirmed, repeats a
// point already listed, names the right point with other labels, or stands
// for no point at all; and which certified points no row stands for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/options.h"
#include "analysis/polynomial.h"
#include "analysis/report.h"
#include "exact/exact_analysis.h"

enum ScanVerdict {
  VERDICT_CONFIRMED = 0,      // the first row of its point, with the point's labels
  VERDICT_DUPLICATE = 1,      // a point that an earlier row already stands for
  VERDICT_LABEL_DIFFERS = 2,  // the first row of its point, with other labels
  VERDICT_NO_SUCH_POINT = 3,  // no certified point within reach: rounding noise
};

struct AuditedRow {
  ReportRow row;
  uint32_t labels = 0;  // LABEL_* bits of the row's label text
  ScanVerdict verdict = VERDICT_NO_SUCH_POINT;
  int point = -1;  // index of the certified point it stands for; -1 for none
  int digits = 0;  // for a confirmed row: agreeingDigits of its x
};

struct ScanAudit {
  std::vector<AuditedRow> rows;
  std::vector<int> missed;  // indices of the certified points in the scan's
                            // interval that no row stands for
};

// How many significant digits of the exact point x certainly reproduces:
// the largest d from 0 to 16 with |x - point| at most half a unit of the
// d-th significant digit of the point, for every point of its enclosure;
// 16 when x is the point itself. A point at 0 has no significant digits: 0
// unless x is 0.
int agreeingDigits(double x, const ExactPoint& point);

// The LABEL_* bits that a report row's label text names.
uint32_t labelsOfRowText(const std::string& label);

// How far from the certified point `point` a row with the given labels can
// lie and still stand for it, when the scan used `step` (see scan_audit.cpp
// for the derivation); negative when the point is no root of the function
// whose sign change the row marks. A row with empty labels stands for a
// zero or an extremum.
double reachOfRow(const Polynomial& p, const ExactPoint& point, uint32_t rowLabels, double step);

// Judges rows (in their order, ascending x) against the certified points
// (ascending x): each row stands for the nearest point within its reach;
// the first row of a point is confirmed or differs in labels, later ones
// are duplicates.
ScanAudit auditRows(const Polynomial& p, const std::vector<ExactPoint>& points,
                    const std::vector<ReportRow>& rows, double step);

// Runs the scan as polyvista does for these options (runPointSearch) and
// audits its rows; points outside [options.lower, options.upper], which the
// scan does not search, are never missed.
// REQUIRES: isUsableRun(options, p).
ScanAudit auditScan(const Options& options, const Polynomial& p,
                    const std::vector<ExactPoint>& points);
