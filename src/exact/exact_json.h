// The certified results as one JSON document (UTF-8), for programs:
//   {"points": [POINT...], "outside": N, "scan": [ROW...],
//    "missed": [POINT...], "warnings": [TEXT...]}
// POINT: {"x", "y", "x_enclosure": [lo, hi], "labels": [...],
//         "multiplicity"}; ROW: {"x", "y", "labels": [...], "verdict",
//         "point": index into "points" or null}.
// Labels are "zero", "maximum", "minimum", "saddle", "inflection"; verdicts
// "confirmed", "duplicate", "label-differs", "no-such-point". Every double
// is written in the shortest form that reads back to exactly that double;
// an infinite y is written 1e999 or -1e999, a JSON number that every IEEE
// reader takes for an infinity.
#pragma once

#include <string>
#include <vector>

#include "exact/exact_analysis.h"
#include "exact/scan_audit.h"

// A double as JSON text; see above for infinities. NaN, which no result
// holds, is written null.
std::string jsonNumber(double x);

// A text (code page 850 bytes) as a JSON string in UTF-8: the program's
// umlauts become UTF-8, every other byte from 0x80 up is written \u00XX.
std::string jsonString(const std::string& cp850);

// The whole document, ended by a line feed. warnings are code page 850
// texts.
std::string exactJson(const ExactAnalysis& analysis, const ScanAudit* audit,
                      const std::vector<std::string>& warnings);
