// The certified results as one JSON document (UTF-8), for programs; the
// schema is in docs/exact.md:
//   {"input": {"coefficients": [VALUE...], "interval": {"lower", "upper"}
//    or null}, "points": [POINT...], "outside": N, "y_intercept": VALUE,
//    "symmetry", "limits": {"minus_infinity", "plus_infinity"},
//    "increasing", "decreasing", "convex", "concave": [[from, to]...],
//    "range": {"lower", "upper"} or null, "scan": [ROW...] and
//    "missed": [index...] with the audit only, "warnings": [TEXT...]}
// VALUE: {"exact", "double"}; POINT: {"x", "y", "x_exact", "y_exact",
//         "x_enclosure": [lo, hi], "labels": [...], "multiplicity"}; ROW:
//         {"x", "y", "labels": [...], "verdict", "point": index into
//         "points" or null, "digits" on confirmed rows}.
// Labels are "zero", "maximum", "minimum", "saddle", "inflection"
// (POINT_LABEL_TEXTS); verdicts "confirmed", "duplicate", "label-differs",
// "no-such-point" (VERDICT_NAMES). Every double
// is written in the shortest form that reads back to exactly that double;
// an infinite y is written 1e999 or -1e999, a JSON number that every IEEE
// reader takes for an infinity.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "exact/curve_sketch.h"
#include "exact/exact_analysis.h"
#include "exact/scan_audit.h"

// A double as JSON text; see above for infinities. NaN, which no result
// holds, is written null.
std::string jsonNumber(double x);

// A text (code page 850 bytes) as a JSON string in UTF-8: the program's
// umlauts become UTF-8, every other byte from 0x80 up is written \u00XX.
std::string jsonString(const std::string& cp850);

// What the document holds.
struct ExactJsonInput {
  std::vector<SketchValue> coefficients;  // highest power first
  std::optional<SketchValue> lower;       // the interval's ends; none
  std::optional<SketchValue> upper;       // without an interval
  ExactAnalysis analysis;
  std::vector<PointForms> forms;        // one per point, or empty
  const CurveSketch* sketch = nullptr;  // required
  const ScanAudit* audit = nullptr;     // none: no scan ran
  std::vector<std::string> warnings;    // code page 850 texts
};

// The whole document, ended by a line feed.
std::string exactJson(const ExactJsonInput& input);
