// The run of polyvista-exact, one straight sequence: command line and its
// diagnosis, certified analysis, the scan and its audit, the report.
#include "app/exact_run.h"

#include <cfenv>
#include <cfloat>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line_diagnosis.h"
#include "app/exact_help.h"
#include "app/usage_text.h"
#include "exact/curve_sketch.h"
#include "exact/exact_analysis.h"
#include "exact/exact_input.h"
#include "exact/exact_json.h"
#include "exact/exact_report.h"
#include "exact/scan_audit.h"
#include "platform/number_text.h"
#include "platform/text_output.h"

namespace {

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
  std::vector<int> numbers;
};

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

int refuse(const std::vector<std::string>& reasons, const std::vector<std::string>& warnings,
           const std::string& callName) {
  for (const std::string& r : reasons)
    printErrorText(r, true);
  printWarnings(warnings);
  printErrorText(usageLine(callName), true);
  printErrorText(usageHintLine(callName), true);
  return EXACT_EXIT_REFUSED;
}

// Why the certified analysis was refused, in code page 850; empty when it
// was not.
std::string refusalOf(ExactStatus status, size_t degree) {
  switch (status) {
    case EXACT_TOO_LARGE:
      return "Der Grad " + std::to_string(degree) +
             " liegt \x81"
             "ber " +
             std::to_string(MAX_EXACT_DEGREE) +
             ": so gro\xE1"
             "e Polynome werden nicht exakt untersucht.";
    case EXACT_TOO_CLOSE:
      return "Punkte dieses Polynoms liegen n\x84"
             "her als 2^-" +
             std::to_string(MAX_ENCLOSURE_BITS) +
             " ihrer Gr\x94\xE1"
             "e beieinander oder an einer Rundungsgrenze: so enge Punkte werden nicht exakt "
             "untersucht.";
    case EXACT_TOO_COSTLY:
      return "Die Punkte dieses Polynoms reichen \x81"
             "ber zu viele Gr\x94\xE1"
             "enordnungen: ihre exakte Trennung br\x84"
             "uchte zu lange und wird nicht versucht.";
    case EXACT_OK:
    case EXACT_ZERO_POLYNOMIAL:
      break;
  }
  return "";
}

// The sketch of the polynomial of doubles over the interval, or over the
// whole line.
CurveSketch sketchOf(const CommandLineDiagnosis& d, const ExactAnalysis& analysis,
                     std::string& lowerText, std::string& upperText) {
  const RationalPoly f = rationalPolynomialOf(d.polynomial);
  fmpq_t lower, upper;
  fmpq_init(lower);
  fmpq_init(upper);
  rationalOfDouble(lower, d.options.lower);
  rationalOfDouble(upper, d.options.upper);
  lowerText = formatNumber(d.options.lower);
  upperText = formatNumber(d.options.upper);
  SketchRange range;
  if (d.intervalGiven) range = SketchRange{lower, upper};
  CurveSketch sketch = sketchCurve(f.v, range, analysis.points, {});
  fmpq_clear(lower);
  fmpq_clear(upper);
  return sketch;
}

}  // namespace

int runPolyvistaExact(int argc, char** argv) {
  // The scan of the audit relies on round-to-nearest, as in polyvista.
  std::fesetround(FE_TONEAREST);
  const std::string callName = callNameFrom(argc > 0 && argv[0] ? argv[0] : "");

  OwnSwitches own = takeOwnSwitches(argc, argv);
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
  if (d.refused) return refuse(d.reasons, d.warnings, callName);

  // Without /i every real point: the whole range of doubles.
  const double lower = d.intervalGiven ? d.options.lower : -DBL_MAX;
  const double upper = d.intervalGiven ? d.options.upper : DBL_MAX;
  const ExactAnalysis analysis = analyseExactly(d.polynomial, lower, upper);
  const std::string refusal = refusalOf(analysis.status, d.polynomial.coefficients.size() - 1);
  if (!refusal.empty()) return refuse({refusal}, d.warnings, callName);
  printWarnings(d.warnings);

  std::optional<ScanAudit> audit;
  if (own.audit) audit = auditScan(d.options, d.polynomial, analysis.points);
  const ScanAudit* audited = audit ? &*audit : nullptr;
  if (own.json) {
    // The document is UTF-8 already: no code page conversion on a terminal.
    writeStandardOutput(exactJson(analysis, audited, d.warnings));
  } else {
    ExactReportInput report;
    report.polynomial = d.polynomial;
    report.options = d.options;
    report.allReal = !d.intervalGiven;
    report.analysis = analysis;
    const CurveSketch sketch = sketchOf(d, analysis, report.lowerText, report.upperText);
    report.sketch = &sketch;
    report.audit = audited;
    printExactReport(report);
  }
  return finishTextOutput();
}
