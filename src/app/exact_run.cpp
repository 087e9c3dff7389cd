// The run of polyvista-exact, one straight sequence: command line and its
// diagnosis, certified analysis, the scan and its audit, the report, the
// window.
#include "app/exact_run.h"

#include <cfenv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line_diagnosis.h"
#include "app/exact_help.h"
#include "app/exact_refusal.h"
#include "app/exact_window.h"
#include "app/typed_input.h"
#include "app/usage_text.h"
#include "exact/curve_sketch.h"
#include "exact/exact_analysis.h"
#include "exact/exact_form_text.h"
#include "exact/exact_forms.h"
#include "exact/exact_input.h"
#include "exact/exact_json.h"
#include "exact/exact_report.h"
#include "exact/scan_audit.h"
#include "exact/typed_number.h"
#include "platform/number_text.h"
#include "platform/text_output.h"

namespace {

// Switches match only as whole arguments: "--JSON" or "--json=1" stays an ordinary argument for
// the diagnosis.
constexpr std::string_view JSON_SWITCH = "--json";
constexpr std::string_view AUDIT_SWITCH = "--audit";
constexpr std::string_view HELP_SWITCH = "--help";

// The command line without the program's own switches, which count
// wherever they stand, and the number each remaining argument had.
struct OwnSwitches {
  bool json = false;
  bool audit = false;
  bool help = false;
  std::vector<const char*> arguments;
  // numbers[i] is the argv index of arguments[i], so the diagnosis can name an argument by its
  // place on the real command line.
  std::vector<int> numbers;
};

// argv[0] is never taken as a switch, so arguments[0] stays the program name. A switch given twice
// just sets its flag again. Example: "prog 1 --json 2" gives arguments {prog, 1, 2} and numbers
// {0, 1, 3}.
OwnSwitches takeOwnSwitches(int argc, char** argv) {
  OwnSwitches own;
  for (int n = 0; n < argc; ++n) {
    const char* a = argv[n];
    const std::string_view text = a != nullptr ? std::string_view(a) : std::string_view();
    bool* flag = n == 0                 ? nullptr
                 : text == JSON_SWITCH  ? &own.json
                 : text == AUDIT_SWITCH ? &own.audit
                 : text == HELP_SWITCH  ? &own.help
                                        : nullptr;
    if (flag != nullptr) {
      *flag = true;
      continue;
    }
    own.arguments.push_back(a);
    own.numbers.push_back(n);
  }
  return own;
}

void printWarnings(const std::vector<std::string>& warnings) {
  for (const std::string& w : warnings)
    printErrorText(std::string("Warnung: ").append(w), true);
}

// Reasons go first, then the warnings, then the usage and hint lines, all to standard error. Every
// refusal ends with EXACT_EXIT_REFUSED.
int refuse(const std::vector<std::string>& reasons, const std::vector<std::string>& warnings,
           const std::string& callName) {
  for (const std::string& r : reasons)
    printErrorText(r, true);
  printWarnings(warnings);
  printErrorText(usageLine(callName), true);
  printErrorText(usageHintLine(callName), true);
  return EXACT_EXIT_REFUSED;
}

// A rational with the double nearest to it.
SketchValue valueOf(const fmpq_t q) {
  return SketchValue{roundRational(q), rationalText(q)};
}

// The input as the analysis read it: count coefficients, highest first.
ExactJsonInput jsonInputOf(const ExactAnalysis& analysis, size_t count,
                           const std::vector<std::string>& warnings) {
  ExactJsonInput input;
  Rational c;
  // i counts down from count - 1 to 0, so coefficients come out highest power first. count is the
  // number of typed coefficients, so typed leading zeros still appear as zero entries.
  for (size_t i = count; i-- > 0;) {
    fmpq_poly_get_coeff_fmpq(c.v, analysis.polynomial.v, static_cast<slong>(i));
    input.coefficients.push_back(valueOf(c.v));
  }
  if (analysis.interval) {
    input.lower = valueOf(analysis.interval->lower.v);
    input.upper = valueOf(analysis.interval->upper.v);
  }
  input.warnings = warnings;
  return input;
}

// The sketch over the analysis's interval, or over the whole line.
CurveSketch sketchOf(const ExactAnalysis& analysis, const std::vector<PointForms>& forms) {
  SketchRange range;
  // With no interval the range keeps its defaults, which the sketch takes as the whole line.
  if (analysis.interval)
    range = SketchRange{analysis.interval->lower.v, analysis.interval->upper.v};
  return sketchCurve(analysis.polynomial.v, range, analysis.points, forms);
}

}  // namespace

int runPolyvistaExact(int argc, char** argv) {
  // The scan of the audit relies on round-to-nearest, as in polyvista.
  std::fesetround(FE_TONEAREST);
  const std::string callName = callNameFrom(argc > 0 && argv[0] ? argv[0] : "");

  // The diagnosis never sees the own switches; their positions survive only in own.numbers.
  OwnSwitches own = takeOwnSwitches(argc, argv);
  // "--help" wins over every other argument, even wrong ones.
  if (own.help) {
    printExactHelp(callName);
    return finishTextOutput();
  }
  DiagnosisSettings settings;
  settings.argumentNumbers = own.numbers;
  settings.scanRuns = own.audit;
  const CommandLineDiagnosis d =
      diagnoseCommandLine(static_cast<int>(own.arguments.size()), own.arguments.data(), settings);
  if (d.status == CMDLINE_HELP) {
    printExactHelp(callName);
    return finishTextOutput();
  }
  TypedInput typed;
  // Only a runnable command line is read exactly; otherwise typed stays empty and adds no reasons
  // or warnings.
  if (d.status == CMDLINE_RUN) typed = readTypedInput(d);
  std::vector<std::string> warnings = d.warnings;
  warnings.insert(warnings.end(), typed.warnings.begin(), typed.warnings.end());
  std::vector<std::string> reasons = d.reasons;
  reasons.insert(reasons.end(), typed.reasons.begin(), typed.reasons.end());
  // Reasons from both stages are gathered first, so one refusal lists every problem at once.
  if (!reasons.empty()) return refuse(reasons, warnings, callName);
  const ExactAnalysis analysis = analyseExactly(typed.polynomial, typed.interval);
  // The degree is the typed coefficient count minus one: 1002 coefficients make degree 1001.
  const std::string refusal =
      exactRefusalText(analysis.status, d.polynomial.coefficients.size() - 1);
  if (!refusal.empty()) return refuse({refusal}, warnings, callName);
  // Warnings print here only when the run goes on; on a refusal, refuse prints them.
  printWarnings(warnings);

  std::optional<ScanAudit> audit;
  if (own.audit) audit = auditScan(d.options, d.polynomial, analysis.points);
  // Null when there is no audit. The optional lives to the end of the function, past every use of
  // the pointer.
  const ScanAudit* audited = audit ? &*audit : nullptr;
  const std::vector<PointForms> forms = exactFormsOf(analysis.polynomial.v, analysis.points);
  const CurveSketch sketch = sketchOf(analysis, forms);
  if (own.json) {
    ExactJsonInput input = jsonInputOf(analysis, d.coefficients.size(), warnings);
    input.analysis = analysis;
    input.forms = forms;
    // The sketch lives to the end of the function, so the address outlives exactJson.
    input.sketch = &sketch;
    input.audit = audited;
    // The document is UTF-8 already: no code page conversion on a terminal.
    writeStandardOutput(exactJson(input));
  } else {
    ExactReportInput report;
    report.polynomial = d.polynomial;
    // The typed coefficient count is passed so the text keeps terms the rational polynomial holds
    // as zero.
    report.polynomialText =
        typedPolynomialText(analysis.polynomial.v, d.polynomial.coefficients.size());
    report.options = d.options;
    report.allReal = !d.intervalGiven;
    report.analysis = analysis;
    report.forms = forms;
    if (analysis.interval) {
      report.lowerText = typedRationalText(analysis.interval->lower.v);
      report.upperText = typedRationalText(analysis.interval->upper.v);
    }
    report.sketch = &sketch;
    report.audit = audited;
    printExactReport(report);
    // The console keeps the whole report; the window shows the graph.
    flushTextOutput();
    // The result is not used: a window that fails to open leaves the exit code to
    // finishTextOutput.
    runExactWindow(report);
  }
  return finishTextOutput();
}
