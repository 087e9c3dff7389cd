// The labels of a certified point with the texts polyvista's report writes
// for them and the names the JSON document gives them, so that the exact
// report, the audit of the scan and the JSON document read and write the
// same words.
#pragma once
#include <cstdint>

#include "analysis/report.h"
#include "exact/exact_analysis.h"

struct PointLabelText {
  uint32_t bit;      // LABEL_*
  const char* text;  // REPORT_LABEL_*, with its blanks
  const char* json;  // the name in the JSON document
};

// In the order a row joins them.
inline constexpr PointLabelText POINT_LABEL_TEXTS[] = {
    {LABEL_ZERO, REPORT_LABEL_ZERO, "zero"},
    {LABEL_MAXIMUM, REPORT_LABEL_MAXIMUM, "maximum"},
    {LABEL_MINIMUM, REPORT_LABEL_MINIMUM, "minimum"},
    {LABEL_SADDLE, REPORT_LABEL_SADDLE, "saddle"},
    {LABEL_INFLECTION, REPORT_LABEL_INFLECTION, "inflection"},
};
