// The window of polyvista-exact: polyvista's graph window, sized by the
// same rules, with the certified points marked on the curve, numbered in
// rows above it, and a readout of the point under the mouse.
#pragma once

#include "exact/exact_report.h"
#include "plot/marked_display.h"

// The graph, rows and value range of a report: every certified point
// numbered from 1 in ascending x, each row the report's line of the point
// with its exact forms, and the shown range from options.valueRange or from
// the points by polyvista's rule (points whose y overflows a double are
// left out of it).
MarkedGraph markedGraphOf(const ExactReportInput& report);

// Opens the window and runs it until a key ends it, unless options ask for
// no window (/n). False when the window could not be opened (no display,
// or a size no window can have); the caller's console report then stands
// alone.
bool runExactWindow(const ExactReportInput& report);
