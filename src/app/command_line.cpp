// Command line: coefficients and switches.
#include "app/command_line.h"

#include <cmath>
#include <cstdint>

#include "analysis/point_search.h"
#include "platform/number_text.h"

namespace {

// An index past argc or a null entry reads as empty, which parseCommandLine takes as the end of
// the arguments.
std::string_view argumentAt(int argc, const char* const* argv, int n) {
  if (n < 0 || n >= argc || argv[n] == nullptr) return std::string_view();
  return std::string_view(argv[n]);
}

// "/i 5" gives the interval [0, 5]; "/i -2,3" gives lower -2 and upper 3. Everything after the
// first comma goes to parseNumber as one text.
void applyInterval(std::string_view value, Options& options) {
  size_t comma = value.find(',');
  if (comma == std::string_view::npos) {
    options.lower = 0.0;
    options.upper = parseNumber(value);
  } else {
    options.lower = parseNumber(value.substr(0, comma));
    options.upper = parseNumber(value.substr(comma + 1));
  }
}

// Nearest integer, an exact half to the even neighbour; values outside the
// 32-bit range are clamped here and refused by isUsableRun.
int32_t roundGraphSize(double value) {
  // In the default rounding mode nearbyint sends 2.5 to 2 and 3.5 to 4. The negated comparison
  // also catches NaN, which goes to INT32_MIN.
  double rounded = std::nearbyint(value);
  if (!(rounded >= INT32_MIN)) return INT32_MIN;
  if (rounded > INT32_MAX) return INT32_MAX;
  return static_cast<int32_t>(rounded);
}

void applyStep(std::string_view value, Options& options) {
  options.step = parseNumber(value);
}

void applyContinuation(std::string_view value, Options& options) {
  options.continuation = parseNumber(value);
}

void applyGraphSize(std::string_view value, Options& options) {
  const double size = parseNumber(value);
  options.graphSize = roundGraphSize(size);
  // Remember a size that has no 32-bit value so it can be refused.
  if (!std::isfinite(size) || std::nearbyint(size) < INT32_MIN ||
      std::nearbyint(size) > INT32_MAX) {
    // Without this, 1e10 would clamp to INT32_MAX and pass as a usable size; 0 fails the graphSize
    // < 1 test in findRunProblems.
    options.graphSize = 0;
  }
}

void applyValueRange(std::string_view value, Options& options) {
  options.valueRange = parseNumber(value);
}

enum SwitchKind {
  SWITCH_VALUE,  // takes the next argument as its value
  SWITCH_FLAG,   // sets a flag
  SWITCH_HELP,   // ends the run with the help
};

struct SwitchRule {
  char letter;  // the one character behind the slash, lower case; read in any case
  SwitchKind kind;
  void (*apply)(std::string_view value, Options& options);  // SWITCH_VALUE
  // A member pointer into ArgumentTrace, written through where.*rule->trace once the value has
  // been applied.
  int ArgumentTrace::*trace;                                // SWITCH_VALUE: the value's index
  uint32_t flag;                                            // SWITCH_FLAG
};

// findSwitch searches this table in order and takes the first match, so each letter must appear
// once.
constexpr SwitchRule SWITCHES[] = {
    {'i', SWITCH_VALUE, applyInterval, &ArgumentTrace::intervalArgument, 0},
    {'s', SWITCH_VALUE, applyStep, &ArgumentTrace::stepArgument, 0},
    {'f', SWITCH_VALUE, applyContinuation, &ArgumentTrace::continuationArgument, 0},
    {'g', SWITCH_VALUE, applyGraphSize, &ArgumentTrace::graphSizeArgument, 0},
    {'w', SWITCH_VALUE, applyValueRange, &ArgumentTrace::valueRangeArgument, 0},
    {'n', SWITCH_FLAG, nullptr, nullptr, FLAG_NO_GRAPHICS},
    {'1', SWITCH_FLAG, nullptr, nullptr, FLAG_FIRST_DERIVATIVE},
    {'2', SWITCH_FLAG, nullptr, nullptr, FLAG_SECOND_DERIVATIVE},
    {'3', SWITCH_FLAG, nullptr, nullptr, FLAG_THIRD_DERIVATIVE},
    {'?', SWITCH_HELP, nullptr, nullptr, 0},
};

// The rule for the text behind the slash, or nullptr for an unknown switch.
const SwitchRule* findSwitch(std::string_view name) {
  // A longer name such as "/in" is unknown, and the run ends with the usage text.
  if (name.size() != 1) return nullptr;
  const char c = name[0];
  // Only ASCII A to Z are folded, so "/I" works as "/i", while digits and '?' match as they stand.
  const char letter = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  for (const SwitchRule& rule : SWITCHES) {
    if (rule.letter == letter) return &rule;
  }
  return nullptr;
}

}  // namespace

CommandLineStatus parseCommandLine(int argc, const char* const* argv, Options& options,
                                   Polynomial& polynomial, ArgumentTrace* trace) {
  ArgumentTrace unused;
  // When no trace is given, writes go to a local one, so the code below never has to test for
  // null.
  ArgumentTrace& where = trace != nullptr ? *trace : unused;
  where = ArgumentTrace();
  bool haveCoefficient = false;
  int n = 1;
  for (;; ++n) {
    std::string_view argument = argumentAt(argc, argv, n);
    // An empty argument in the middle also ends the reading, so arguments behind it are ignored.
    if (argument.empty()) break;
    if (argument[0] != '/') {
      double value = parseNumber(argument);
      where.coefficientArguments.push_back(n);
      if (haveCoefficient) {
        polynomial.coefficients.push_back(value);
      } else {
        // The first coefficient replaces whatever the polynomial held before, and later ones are
        // appended; the trace's list restarts in the same way.
        polynomial.coefficients.assign(1, value);
        where.coefficientArguments.assign(1, n);
        haveCoefficient = true;
      }
      continue;
    }
    const SwitchRule* rule = findSwitch(argument.substr(1));
    // endArgument records the index of the switch that ended the reading, for usage as well as
    // help.
    if (rule == nullptr || rule->kind == SWITCH_HELP) {
      where.endArgument = n;
      return rule == nullptr ? CMDLINE_USAGE : CMDLINE_HELP;
    }
    if (rule->kind == SWITCH_FLAG) {
      options.flags |= rule->flag;
      continue;
    }
    // A value switch takes the next argument as its value even when that argument begins with '/'.
    // When none is left, endArgument points back at the switch itself.
    ++n;
    std::string_view value = argumentAt(argc, argv, n);
    if (value.empty()) {
      where.endArgument = n - 1;
      where.valueMissing = true;
      return CMDLINE_USAGE;
    }
    // A repeated switch overwrites both the setting and its trace index, so the last one wins.
    rule->apply(value, options);
    where.*rule->trace = n;
  }
  // Only an empty command line gives usage here. Flags alone give CMDLINE_RUN with no
  // coefficients, which findRunProblems then reports as RUN_ZERO_POLYNOMIAL.
  if (n == 1) return CMDLINE_USAGE;
  return CMDLINE_RUN;
}

std::vector<RunProblem> findRunProblems(const Options& options, const Polynomial& polynomial) {
  // Every problem is collected rather than only the first, so the caller can name them all.
  std::vector<RunProblem> problems;
  bool allZero = true;
  const std::vector<double>& c = polynomial.coefficients;
  for (size_t i = 0; i < c.size(); ++i) {
    if (!std::isfinite(c[i])) problems.push_back({RUN_COEFFICIENT_NOT_FINITE, static_cast<int>(i)});
    if (c[i] != 0.0) allZero = false;
  }
  // An empty coefficient list also counts as all zero.
  if (allZero) problems.push_back({RUN_ZERO_POLYNOMIAL});
  const bool finiteInterval = std::isfinite(options.lower) && std::isfinite(options.upper);
  if (!finiteInterval) problems.push_back({RUN_INTERVAL_NOT_FINITE});
  if (!std::isfinite(options.valueRange)) problems.push_back({RUN_VALUE_RANGE_NOT_FINITE});
  if (options.graphSize < 1) problems.push_back({RUN_GRAPH_SIZE_OUT_OF_RANGE});
  // The step tests need a finite magnitude, so they are skipped on a non-finite interval.
  if (!finiteInterval) return problems;
  // The step is tested at the larger end's magnitude; for [-10, 3] that is 10.
  double magnitude = std::fmax(std::fabs(options.lower), std::fabs(options.upper));
  // A step that cannot move also gives endless positions; it is named once.
  if (!stepMovesEveryPosition(options.step, magnitude)) {
    problems.push_back({RUN_STEP_TOO_SMALL});
  } else if (!scanPositionsWithinLimit(options.lower, options.upper, options.step)) {
    problems.push_back({RUN_TOO_MANY_POSITIONS});
  }
  // The continuation distance is tested at the same magnitude, whatever the step's result.
  if (!stepMovesEveryPosition(options.continuation, magnitude)) {
    problems.push_back({RUN_CONTINUATION_TOO_SMALL});
  }
  return problems;
}

bool isUsableRun(const Options& options, const Polynomial& polynomial) {
  return findRunProblems(options, polynomial).empty();
}
