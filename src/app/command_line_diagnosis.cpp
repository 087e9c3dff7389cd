// Command line diagnosis: reasons for a refusal and warnings about input
// that is read differently from what it most likely means. Texts are code
// page 850 (cp850_literal.h).
#include "app/command_line_diagnosis.h"

#include <string_view>

#include "app/typed_number_text.h"
#include "platform/cp850_literal.h"
#include "platform/number_text.h"

namespace {

// Bundles argv with the renumbering table so that every message names an argument the same way;
// numbers is a reference, so an Arguments must not outlive the vector it was built from, which in
// diagnoseCommandLine is settings.argumentNumbers.
struct Arguments {
  int argc;
  const char* const* argv;
  const std::vector<int>& numbers;

  std::string_view at(int n) const {
    // Index 0 is the program name and is never an argument of its own; an index past the end or a
    // null entry gives an empty view, so readInterval can look at n + 1 without a bounds check.
    if (n < 1 || n >= argc || argv[n] == nullptr) return std::string_view();
    return std::string_view(argv[n]);
  }
};

// "Argument 3 "/x"": the argument by its place on the command line and its
// text.
std::string naming(const Arguments& args, int n) {
  // Takes the entry at index n when the table is long enough, else n itself: with numbers {0, 1,
  // 3, 4}, argument 3 is named "Argument 4", while with an empty table it stays "Argument 3".
  const size_t i = static_cast<size_t>(n);
  const int number = i < args.numbers.size() ? args.numbers[i] : n;
  return "Argument " + std::to_string(number) + " \"" + std::string(args.at(n)) + "\"";
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Why a number stops at the first character that is not read, for the
// characters users most often write into a number; empty for others.
std::string whyTheNumberEnds(std::string_view text, size_t end) {
  // end must be less than text.size(); warnAboutNumber calls this only when non-blank text follows
  // the read number.
  switch (text[end]) {
    case ',': {
      // Only a digit after the comma makes a decimal comma likely, and only that first comma
      // becomes a point: "-2,25" with end 2 suggests "-2.25", while "3," gets no suggestion.
      if (end + 1 >= text.size() || !isDigit(text[end + 1])) return "das Komma beendet die Zahl.";
      std::string meant(text);
      meant[end] = '.';
      return "das Komma beendet die Zahl. Gemeint ist wohl \"" + meant + "\".";
    }
    case '.':
      return "eine Zahl hat nur einen Dezimalpunkt.";
    case '_': {
      std::string meant(text);
      // Every underscore is removed, not just the one at end: "1_000" suggests "1000".
      std::erase(meant, '_');
      return "\"_\" trennt keine Ziffern. Gemeint ist wohl \"" + meant + "\".";
    }
    case '/':
      return "hinter \"/\" steht keine Zahl.";
    // A letter or any other character gives an empty reason, and the warning then ends with a
    // plain period.
    default:
      return "";
  }
}

// Warnings about one number text: a value that is no number, a number read
// only in part, and, when the scan runs, a fraction of which the scan reads
// the numerator alone. fractions: read as polyvista-exact reads
// coefficients and interval ends.
void warnAboutNumber(const std::string& who, std::string_view text, bool fractions, bool scanRuns,
                     std::vector<std::string>& warnings) {
  // length counts from the start of text, leading blanks included: for " 1/3x" it is 4, which is
  // why read below starts at begin.
  TypedNumberText typed = readTypedNumber(text);
  // The values of /s, /f, /g and /w are plain numbers, so only the numerator counts: "1/2" becomes
  // a number of length 1, and "/2" is reported as ignored.
  if (!fractions) typed = TypedNumberText{typed.numerator, false, {}, typed.numerator.length};
  // Length 0 means nothing was read; no further warning follows, since the whole text would be the
  // ignored part.
  if (typed.length == 0) {
    warnings.push_back(who + " ist keine Zahl und wird als 0 gelesen.");
    return;
  }
  const size_t begin = text.find_first_not_of(' ');
  // Leading blanks are left out of the text shown as read, so " 1/3x" is shown as read as "1/3",
  // with "x" ignored.
  const std::string_view read = text.substr(begin, typed.length - begin);
  const std::string_view rest = text.substr(typed.length);
  // Trailing blanks and tabs alone draw no warning.
  if (rest.find_first_not_of(" \t") != std::string_view::npos) {
    const std::string why = whyTheNumberEnds(text, typed.length);
    warnings.push_back(who + " wird als " + std::string(read) + " gelesen, \"" + std::string(rest) +
                       "\" wird ignoriert" + (why.empty() ? "." : ": " + why));
  }
  // numerator.length is measured like length, from the start of text, so for "-1/2" the numerator
  // shown is "-1".
  if (typed.fraction && scanRuns) {
    const std::string_view numerator = text.substr(begin, typed.numerator.length - begin);
    warnings.push_back(who + ": polyvista und sein Suchlauf (--audit) lesen nur den Zähler "_cp850 +
                       std::string(numerator) + ", nicht den Bruch " + std::string(read) + ".");
  }
}

// The /i value's ends, and warnings about an /i value without a comma or
// ending in one, whose next argument then becomes a coefficient.
void readInterval(const Arguments& args, const ArgumentTrace& trace, bool scanRuns,
                  CommandLineDiagnosis& d) {
  // Zero means /i is not on the command line; lower and upper then keep their empty names and
  // texts.
  const int n = trace.intervalArgument;
  if (n == 0) return;
  const std::string_view value = args.at(n);
  // Only the first comma splits, so in "1,2,3" the upper text is "2,3", and its second comma is
  // warned about as an ignored part.
  const size_t comma = value.find(',');
  const std::string who = naming(args, n);
  d.lower.name = who + " (untere Grenze)";
  d.upper.name = who + " (obere Grenze)";
  // Without a comma, the whole value is the upper end and the lower end is "0", as
  // parseCommandLine reads "5" as 0 to 5; a trailing comma leaves the upper text empty.
  d.lower.text = comma == std::string_view::npos ? "0" : std::string(value.substr(0, comma));
  d.upper.text = std::string(comma == std::string_view::npos ? value : value.substr(comma + 1));
  const std::string_view next = args.at(n + 1);
  // An empty next argument or a switch is not proposed as the missing upper end.
  const bool nextIsCoefficient = !next.empty() && next[0] != '/';
  std::string line;
  if (comma == std::string_view::npos) {
    line = who + " nach /i hat kein Komma: das Intervall reicht von 0 bis " + d.upper.text + ".";
  } else if (comma + 1 == value.size()) {
    line = who + " nach /i endet mit dem Komma: die obere Grenze ist 0.";
  }
  if (!line.empty() && nextIsCoefficient) {
    line.append(" ").append(naming(args, n + 1));
    // With comma at npos, substr keeps the whole value, so both "-5" and "-5," followed by "5"
    // suggest "-5,5".
    line.append(" wird ein Koeffizient; gemeint ist wohl \"").append(value.substr(0, comma));
    line.append(",").append(next).append("\".");
  }
  if (!line.empty()) d.warnings.push_back(line);
  // Without a comma, the value is checked once under the plain argument name. With one, each end
  // is checked under its own name, and an empty upper end is skipped because the line above
  // already explains its 0.
  if (comma == std::string_view::npos) {
    warnAboutNumber(who, value, true, scanRuns, d.warnings);
    return;
  }
  warnAboutNumber(d.lower.name, d.lower.text, true, scanRuns, d.warnings);
  if (!d.upper.text.empty())
    warnAboutNumber(d.upper.name, d.upper.text, true, scanRuns, d.warnings);
}

// The switches that only the scan reads, for a run without the scan.
void warnAboutScanSettings(const Arguments& args, const ArgumentTrace& trace,
                           std::vector<std::string>& warnings) {
  // stepArgument and continuationArgument point at the value, so n - 1 is the switch itself: a
  // value at index 8 names the "/s" at index 7.
  for (int n : {trace.stepArgument, trace.continuationArgument}) {
    if (n == 0) continue;
    warnings.push_back(naming(args, n - 1) +
                       " wirkt nur auf den Suchlauf von polyvista (--audit) und bleibt hier "
                       "ohne Wirkung.");
  }
}

// The numbers polyvista-exact reads exactly, and every warning.
void readNumbers(const Arguments& args, const ArgumentTrace& trace, bool scanRuns,
                 CommandLineDiagnosis& d) {
  // The warning order is fixed: unused scan switches, then coefficients in command line order,
  // then the /i value, then the values of /s, /f, /g and /w. The tests compare whole lists and
  // depend on this order.
  if (!scanRuns) warnAboutScanSettings(args, trace, d.warnings);
  for (int n : trace.coefficientArguments) {
    // Each coefficient text is kept as typed, with its message name, one entry per coefficient
    // argument in order.
    d.coefficients.push_back(NumberArgument{naming(args, n), std::string(args.at(n))});
    warnAboutNumber(d.coefficients.back().name, args.at(n), true, scanRuns, d.warnings);
  }
  readInterval(args, trace, scanRuns, d);
  for (int n : {trace.stepArgument, trace.continuationArgument, trace.graphSizeArgument,
                trace.valueRangeArgument}) {
    // fractions is false because these values are read as polyvista reads them, not as fractions.
    if (n != 0) warnAboutNumber(naming(args, n), args.at(n), false, scanRuns, d.warnings);
  }
}

// The reason why parseCommandLine ended the reading with the usage text.
std::string readingStopReason(const Arguments& args, const ArgumentTrace& trace) {
  // endArgument 0 means reading stopped before any argument: either none is given or the first is
  // empty.
  if (trace.endArgument == 0) return "Es ist kein Argument angegeben (oder das erste ist leer).";
  const std::string who = naming(args, trace.endArgument);
  // valueMissing marks a switch that needed a value: "/s" as the last argument, or followed by an
  // empty one.
  if (trace.valueMissing) return who + ": der Wert fehlt, das Argument danach ist leer oder fehlt.";
  return who + ": unbekannter Schalter.";
}

// "Argument 4 "0.5" (Schrittweite)" for a setting given on the command
// line, "Die voreingestellte Schrittweite 1e-05" for the default.
std::string settingNaming(const Arguments& args, int n, const char* defaultArticle,
                          const char* name, double value) {
  // A setting given on the command line is named by its value argument; otherwise the default is
  // quoted, with an article that agrees with the noun.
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
        return "Es ist kein Koeffizient angegeben: das Polynom ist überall 0."_cp850;
      return "Alle Koeffizienten sind 0: das Polynom ist überall 0 und hat keine einzelnen "
             "Punkte."_cp850;
    case RUN_COEFFICIENT_NOT_FINITE: {
      // problem.coefficient indexes both the coefficient arguments and the polynomial's
      // coefficients, so it relies on the trace recording one argument per coefficient in the same
      // order.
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
             " (/g): die Größe liegt nicht zwischen 1 und 2147483647."_cp850;
    case RUN_STEP_TOO_SMALL:
      return settingNaming(args, trace.stepArgument, "Die voreingestellte", "Schrittweite",
                           options.step) +
             " ist zu klein für das Intervall "_cp850 + intervalText(options) +
             ": die Suche käme nicht voran."_cp850;
    case RUN_CONTINUATION_TOO_SMALL:
      return settingNaming(args, trace.continuationArgument, "Der voreingestellte",
                           "Fortsetzungsabstand", options.continuation) +
             " ist zu klein für das Intervall "_cp850 + intervalText(options) +
             ": die Suche käme nicht voran."_cp850;
    case RUN_TOO_MANY_POSITIONS:
      // Too many positions is blamed on the step alone, named the same way as for a step that is
      // too small.
      return settingNaming(args, trace.stepArgument, "Die voreingestellte", "Schrittweite",
                           options.step) +
             " ergibt im Intervall " + intervalText(options) + " mehr als 2^32 Suchpositionen.";
  }
  // Reached only for a kind that the switch does not handle.
  return "Die Eingabe ist nicht verwendbar.";
}

// These are the problems that come from the scan's step and continuation distance; a run without
// the scan is not refused for them.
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
  // parseCommandLine fills options and polynomial and records in trace which argument held what;
  // every later step reads that trace.
  d.status = parseCommandLine(argc, argv, d.options, d.polynomial, &trace);
  // Help is neither refused nor warned about; reasons and warnings stay empty.
  if (d.status == CMDLINE_HELP) {
    d.refused = false;
    return d;
  }
  // A stopped reading gives a single reason and no warnings; refused keeps its default of true.
  if (d.status == CMDLINE_USAGE) {
    d.reasons.push_back(readingStopReason(args, trace));
    return d;
  }
  d.intervalGiven = trace.intervalArgument != 0;
  readNumbers(args, trace, settings.scanRuns, d);
  // Each problem that findRunProblems reports becomes one reason, in its order, so one command
  // line can carry several reasons.
  for (const RunProblem& problem : findRunProblems(d.options, d.polynomial)) {
    if (!settings.scanRuns && concernsTheScan(problem.kind)) continue;
    d.reasons.push_back(problemReason(args, trace, d.options, d.polynomial, problem));
  }
  // refused follows from the reasons, so with scanRuns false, a run that polyvista refuses only
  // for its scan passes.
  d.refused = !d.reasons.empty();
  return d;
}
