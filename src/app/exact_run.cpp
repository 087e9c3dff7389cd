// The run of polyvista-exact, one straight sequence: command line and its
// diagnosis, certified analysis, the scan and its audit, the report.
#include "app/exact_run.h"

#include <cfenv>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line_diagnosis.h"
#include "app/usage_text.h"
#include "exact/exact_analysis.h"
#include "exact/exact_json.h"
#include "exact/exact_report.h"
#include "exact/scan_audit.h"
#include "platform/text_output.h"

namespace {

constexpr std::string_view JSON_SWITCH = "--json";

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

}  // namespace

int runPolyvistaExact(int argc, char** argv) {
  // The scan of the audit relies on round-to-nearest, as in polyvista.
  std::fesetround(FE_TONEAREST);
  const std::string callName = callNameFrom(argc > 0 && argv[0] ? argv[0] : "");

  std::vector<const char*> arguments(argv, argv + (argc > 0 ? argc : 0));
  const bool json = arguments.size() > 1 && arguments[1] != nullptr && arguments[1] == JSON_SWITCH;
  if (json) arguments.erase(arguments.begin() + 1);

  const CommandLineDiagnosis d =
      diagnoseCommandLine(static_cast<int>(arguments.size()), arguments.data(), json ? 1 : 0);
  if (d.status == CMDLINE_HELP) {
    printHelp(callName);
    return finishTextOutput();
  }
  if (d.refused) return refuse(d.reasons, d.warnings, callName);

  const ExactAnalysis analysis = analyseExactly(d.polynomial, d.options.lower, d.options.upper);
  const std::string refusal = refusalOf(analysis.status, d.polynomial.coefficients.size() - 1);
  if (!refusal.empty()) return refuse({refusal}, d.warnings, callName);
  printWarnings(d.warnings);

  const ScanAudit audit = auditScan(d.options, d.polynomial, analysis.points);
  if (json) {
    // The document is UTF-8 already: no code page conversion on a terminal.
    writeStandardOutput(exactJson(analysis, audit, d.warnings));
  } else {
    printExactReport(d.polynomial, d.options, analysis, audit);
  }
  return finishTextOutput();
}
