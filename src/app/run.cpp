// The program's run, one straight sequence: start-up, arguments, point
// search, report, value range, display.
#include "app/run.h"

#include <cfenv>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/options.h"
#include "analysis/polynomial.h"
#include "analysis/report.h"
#include "app/command_line.h"
#include "app/usage_text.h"
#include "eval/variables.h"
#include "platform/cp850_literal.h"
#include "platform/screen.h"
#include "platform/surface.h"
#include "platform/text_output.h"
#include "plot/display_loop.h"

namespace {

// The height of the window for a report of `rows` rows.
int64_t windowHeight(const Options& options, int64_t rows) {
  const int64_t textRows = rows + 4;
  return int64_t{options.graphSize} + int64_t{TEXT_CELL_PIXELS} * textRows;
}

// The rows of the report, kept only while a window may still show them: a
// window needs their count before it opens, and the report goes into it
// afterwards. Once a window is out of the question (/n, or more rows than
// any window can be tall for) the rows are printed as they are found and
// nothing grows with their number.
struct ReportRows {
  std::vector<ReportRow> kept;
  int64_t count = 0;
  bool printed = false;  // printed as found, nothing kept
};

ReportRows searchReport(const Options& options, const Polynomial& polynomial, bool graphics) {
  ReportRows rows;
  auto printFromNowOn = [&] {
    rows.printed = true;
    printReportHeading(polynomial);
    for (const ReportRow& row : rows.kept)
      printReportLine(row);
    rows.kept = {};
  };
  if (!graphics || windowHeight(options, 0) > SURFACE_SIDE_LIMIT) printFromNowOn();
  searchReportRows(options, polynomial, [&](const ReportRow& row) {
    ++rows.count;
    if (!rows.printed && windowHeight(options, rows.count) > SURFACE_SIDE_LIMIT) printFromNowOn();
    if (!rows.printed) {
      rows.kept.push_back(row);
      return true;
    }
    printReportLine(row);
    // Nobody reads the rest of a report that cannot be written.
    return !textOutputFailed();
  });
  return rows;
}

}  // namespace

int runPolyvista(int argc, char** argv) {
  // The analysis relies on round-to-nearest; its extended precision is
  // written out where values are stored.
  std::fesetround(FE_TONEAREST);
  defineConstants();
  const std::string callName = callNameFrom(argc > 0 && argv[0] ? argv[0] : "");

  Options options;
  Polynomial polynomial;
  CommandLineStatus status = parseCommandLine(argc, argv, options, polynomial);
  if (status == CMDLINE_HELP) {
    printHelp(callName);
    return finishTextOutput();
  }
  if (status == CMDLINE_USAGE || !isUsableRun(options, polynomial)) exitWithUsage(callName);

  const bool graphics = (options.flags & FLAG_NO_GRAPHICS) == 0;
  ReportRows rows = searchReport(options, polynomial, graphics);

  // The window opens before the report so that the report is written into
  // its text area above the graph. A window taller than SURFACE_SIDE_LIMIT
  // cannot open, and its report has been printed already.
  bool windowOpen = false;
  if (graphics && !rows.printed) {
    const int64_t height = windowHeight(options, rows.count);
    windowOpen = openWindow(options.graphSize, static_cast<int32_t>(height), WINDOW_COLOUR_DEPTH,
                            WINDOW_PAGES);
    printReport(polynomial, rows.kept);
  }
  // The report's echo, if a host asked for one, ends with the report.
  setWindowTextEcho(false);
  if (graphics && !windowOpen) {
    // No display, or a size no window can have: the report stands on the
    // console as with /n.
    printText("Das Grafikfenster konnte nicht geöffnet werden."_cp850, true);
  }
  if (windowOpen) {
    // A window that opened has every row kept.
    const int textRows = static_cast<int>(rows.count) + 4;
    double plotRange = autoPlotRange(rows.kept, options.valueRange);
    runDisplayLoop(polynomial, options.graphSize, options.flags, textRows, plotRange);
  }
  return finishTextOutput();
}
