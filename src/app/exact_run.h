// The run of polyvista-exact: the command line of polyvista, the certified
// analysis, the audit of the scan, and the report as text or JSON.
#pragma once

// Exit code of a refused command line (one polyvista refuses, or a
// polynomial too large for the exact analysis). A report that could not be
// written ends with 1 (finishTextOutput), every other run with 0.
constexpr int EXACT_EXIT_REFUSED = 2;

// Runs polyvista-exact for the argument vector and returns its exit code.
// "--json" (the results as one JSON document), "--audit" (polyvista's scan
// and its audit) and "--help" count wherever they stand; every other
// argument is read as polyvista reads it. A refused command line
// writes its reasons and the usage hint to standard error; warnings about
// input that is still analysed go there too.
int runPolyvistaExact(int argc, char** argv);
