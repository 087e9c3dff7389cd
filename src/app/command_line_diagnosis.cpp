// Command line diagnosis: reasons for a refusal and warnings about input
// that is read differently from what it most likely means. Texts are code
// page 850: 0x81 u-umlaut, 0x84 a-umlaut, 0x94 o-umlaut, 0xE1 sharp s.
#include "app/command_line_diagnosis.h"

#include <string_view>

#include "platform/number_text.h"

namespace {

struct Arguments {
  int argc;
  const char* const* argv;
  const std::vector<int>& numbers;

  std::string_view at(int n) const {
    if (n < 1 || n >= argc || argv[n] == nullptr) return std::string_view();
    return std::string_view(argv[n]);
  }
};

// "Argument 3 "/x"": the argument by its place on the command line and its
// text.
std::string naming(const Arguments& args, int n) {
  const size_t i = static_cast<size_t>(n);
  const int number = i < args.numbers.size() ? args.numbers[i] : n;
  return "Argument " + std::to_string(number) + " \"" + std::string(args.at(n)) + "\"";
}

bool startsWithNoCase(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != word[i]) return false;
  }
  return true;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// True when the text starts the way a number does (after blanks, an
// optional sign, then a digit, "." and a digit, "inf" or "nan"; or an "&"
// integer), so that reading it as 0 is no surprise when it says 0.
bool startsLikeNumber(std::string_view text) {
  size_t begin = text.find_first_not_of(" \t\n\v\f\r");
  if (begin == std::string_view::npos) return false;
  text.remove_prefix(begin);
  if (text.size() >= 2 && text[0] == '&') return true;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
  if (text.empty()) return false;
  if (isDigit(text[0])) return true;
  if (text[0] == '.' && text.size() > 1 && isDigit(text[1])) return true;
  return startsWithNoCase(text, "inf") || startsWithNoCase(text, "nan");
}

// Warnings about one number text: a value that is no number, and a decimal
// comma that cuts the number off.
void warnAboutNumber(const std::string& who, std::string_view text,
                     std::vector<std::string>& warnings) {
  if (!startsLikeNumber(text)) {
    warnings.push_back(who + " ist keine Zahl und wird als 0 gelesen.");
    return;
  }
  size_t comma = text.find(',');
  if (comma == std::string_view::npos || comma + 1 >= text.size() || !isDigit(text[comma + 1]))
    return;
  std::string_view before = text.substr(0, comma);
  double value = parseNumber(text);
  if (parseNumber(before) != value) return;
  std::string meant(text);
  meant[comma] = '.';
  warnings.push_back(who + " wird als " + formatNumber(value) +
                     " gelesen: das Komma beendet die Zahl. Gemeint ist wohl \"" + meant + "\".");
}

void warnAboutInterval(const Arguments& args, const ArgumentTrace& trace, const Options& options,
                       std::vector<std::string>& warnings) {
  const int n = trace.intervalArgument;
  if (n != 0) {
    std::string_view value = args.at(n);
    size_t comma = value.find(',');
    if (comma == std::string_view::npos) {
      std::string line = naming(args, n) +
                         " nach /i hat kein Komma: das Intervall reicht von 0 bis " +
                         formatNumber(options.upper) + ".";
      std::string_view next = args.at(n + 1);
      if (!next.empty() && next[0] != '/') {
        line.append(" ").append(naming(args, n + 1));
        line.append(" wird ein Koeffizient; gemeint ist wohl \"").append(value);
        line.append(",").append(next).append("\".");
      }
      warnings.push_back(line);
      warnAboutNumber(naming(args, n), value, warnings);
    } else {
      const std::string who = naming(args, n);
      warnAboutNumber(who + " (untere Grenze)", value.substr(0, comma), warnings);
      warnAboutNumber(who + " (obere Grenze)", value.substr(comma + 1), warnings);
    }
  }
  if (options.upper < options.lower) {
    warnings.push_back("Die obere Intervallgrenze " + formatNumber(options.upper) +
                       " liegt unter der unteren " + formatNumber(options.lower) +
                       ": das Intervall enth\x84"
                       "lt keinen Punkt.");
  }
}

// The switches that only the scan reads, for a run without the scan.
void warnAboutScanSettings(const Arguments& args, const ArgumentTrace& trace,
                           std::vector<std::string>& warnings) {
  for (int n : {trace.stepArgument, trace.continuationArgument}) {
    if (n == 0) continue;
    warnings.push_back(naming(args, n - 1) +
                       " wirkt nur auf den Suchlauf von polyvista (--audit) und bleibt hier "
                       "ohne Wirkung.");
  }
}

std::vector<std::string> findWarnings(const Arguments& args, const ArgumentTrace& trace,
                                      const Options& options, bool scanRuns) {
  std::vector<std::string> warnings;
  if (!scanRuns) warnAboutScanSettings(args, trace, warnings);
  for (int n : trace.coefficientArguments)
    warnAboutNumber(naming(args, n), args.at(n), warnings);
  warnAboutInterval(args, trace, options, warnings);
  for (int n : {trace.stepArgument, trace.continuationArgument, trace.graphSizeArgument,
                trace.valueRangeArgument}) {
    if (n != 0) warnAboutNumber(naming(args, n), args.at(n), warnings);
  }
  return warnings;
}

// The reason why parseCommandLine ended the reading with the usage text.
std::string readingStopReason(const Arguments& args, const ArgumentTrace& trace) {
  if (trace.endArgument == 0) return "Es ist kein Argument angegeben (oder das erste ist leer).";
  const std::string who = naming(args, trace.endArgument);
  if (trace.valueMissing) return who + ": der Wert fehlt, das Argument danach ist leer oder fehlt.";
  return who + ": unbekannter Schalter.";
}

// "Argument 4 "0.5" (Schrittweite)" for a setting given on the command
// line, "Die voreingestellte Schrittweite 1e-05" for the default.
std::string settingNaming(const Arguments& args, int n, const char* defaultArticle,
                          const char* name, double value) {
  if (n != 0) return naming(args, n) + " (" + name + ")";
  return std::string(defaultArticle) + " " + name + " " + formatNumber(value);
}

std::string intervalText(const Options& options) {
  return formatNumber(options.lower) + " bis " + formatNumber(options.upper);
}

std::string problemReason(const Arguments& args, const ArgumentTrace& trace, const Options& options,
                          const Polynomial& polynomial, const RunProblem& problem) {
  switch (problem.kind) {
    case RUN_ZERO_POLYNOMIAL:
      if (trace.coefficientArguments.empty())
        return "Es ist kein Koeffizient angegeben: das Polynom ist \x81"
               "berall 0.";
      return "Alle Koeffizienten sind 0: das Polynom ist \x81"
             "berall 0 und hat keine einzelnen Punkte.";
    case RUN_COEFFICIENT_NOT_FINITE: {
      const size_t i = static_cast<size_t>(problem.coefficient);
      return naming(args, trace.coefficientArguments[i]) + ": der Koeffizient ist nicht endlich (" +
             formatNumber(polynomial.coefficients[i]) + ").";
    }
    case RUN_INTERVAL_NOT_FINITE:
      return naming(args, trace.intervalArgument) + " (/i): die Intervallgrenzen " +
             formatNumber(options.lower) + " und " + formatNumber(options.upper) +
             " sind nicht beide endlich.";
    case RUN_VALUE_RANGE_NOT_FINITE:
      return naming(args, trace.valueRangeArgument) + " (/w): der Wertebereich " +
             formatNumber(options.valueRange) + " ist nicht endlich.";
    case RUN_GRAPH_SIZE_OUT_OF_RANGE:
      return naming(args, trace.graphSizeArgument) +
             " (/g): die Gr\x94\xE1"
             "e liegt nicht zwischen 1 und 2147483647.";
    case RUN_STEP_TOO_SMALL:
      return settingNaming(args, trace.stepArgument, "Die voreingestellte", "Schrittweite",
                           options.step) +
             " ist zu klein f\x81"
             "r das Intervall " +
             intervalText(options) +
             ": die Suche k\x84"
             "me nicht voran.";
    case RUN_CONTINUATION_TOO_SMALL:
      return settingNaming(args, trace.continuationArgument, "Der voreingestellte",
                           "Fortsetzungsabstand", options.continuation) +
             " ist zu klein f\x81"
             "r das Intervall " +
             intervalText(options) +
             ": die Suche k\x84"
             "me nicht voran.";
    case RUN_TOO_MANY_POSITIONS:
      return settingNaming(args, trace.stepArgument, "Die voreingestellte", "Schrittweite",
                           options.step) +
             " ergibt im Intervall " + intervalText(options) + " mehr als 2^32 Suchpositionen.";
  }
  return "Die Eingabe ist nicht verwendbar.";
}

bool concernsTheScan(RunProblemKind kind) {
  return kind == RUN_STEP_TOO_SMALL || kind == RUN_CONTINUATION_TOO_SMALL ||
         kind == RUN_TOO_MANY_POSITIONS;
}

}  // namespace

CommandLineDiagnosis diagnoseCommandLine(int argc, const char* const* argv,
                                         const DiagnosisSettings& settings) {
  const Arguments args{argc, argv, settings.argumentNumbers};
  CommandLineDiagnosis d;
  ArgumentTrace trace;
  d.status = parseCommandLine(argc, argv, d.options, d.polynomial, &trace);
  if (d.status == CMDLINE_HELP) {
    d.refused = false;
    return d;
  }
  if (d.status == CMDLINE_USAGE) {
    d.reasons.push_back(readingStopReason(args, trace));
    return d;
  }
  d.intervalGiven = trace.intervalArgument != 0;
  d.warnings = findWarnings(args, trace, d.options, settings.scanRuns);
  for (const RunProblem& problem : findRunProblems(d.options, d.polynomial)) {
    if (!settings.scanRuns && concernsTheScan(problem.kind)) continue;
    d.reasons.push_back(problemReason(args, trace, d.options, d.polynomial, problem));
  }
  d.refused = !d.reasons.empty();
  return d;
}
