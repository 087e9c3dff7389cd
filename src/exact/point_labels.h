// The labels of a certified point and the texts polyvista's report writes
// for them, so that the exact report and the audit of the scan read and
// write the same words.
#pragma once
#include <cstdint>

#include "analysis/report.h"
#include "exact/exact_analysis.h"

struct PointLabelText {
  uint32_t bit;      // LABEL_*
  const char* text;  // REPORT_LABEL_*, with its blanks
};

// In the order a row joins them.
inline constexpr PointLabelText POINT_LABEL_TEXTS[] = {
    {LABEL_ZERO, REPORT_LABEL_ZERO},
    {LABEL_MAXIMUM, REPORT_LABEL_MAXIMUM},
    {LABEL_MINIMUM, REPORT_LABEL_MINIMUM},
    {LABEL_SADDLE, REPORT_LABEL_SADDLE},
    {LABEL_INFLECTION, REPORT_LABEL_INFLECTION},
};
