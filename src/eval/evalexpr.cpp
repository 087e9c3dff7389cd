/*
 * Formats one evaluation as a "value<TAB>code" line and runs the loop that evaluates each input
 * line with evaluateExpression. After each evaluation it reads the error code from the global
 * evalError, then hands the line to the caller's writer.
 */
#include "eval/evalexpr.h"

#include <cmath>

#include "eval/eval_error.h"
#include "eval/evaluate_expression.h"
#include "platform/number_text.h"

std::string formatResultLine(double value, int32_t code) {
  char text[NUMBER_TEXT_CAPACITY];
  int length = formatNumberInto(value, text);
  // The sign of a NaN is noise; it is always written the same way.
  std::string line =
      std::isnan(value) ? std::string("nan") : std::string(text, static_cast<size_t>(length));
  line += '\t';
  line += std::to_string(code);
  line += '\n';
  return line;
}

void runEvalexpr(std::istream& in, const std::function<bool(std::string_view)>& write) {
  std::string line;
  while (std::getline(in, line)) {
    // With the CR removed, CRLF input gives the same results as LF input.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    double value = evaluateExpression(line);
    // A false return from write ends the loop before the next getline.
    if (!write(formatResultLine(value, evalError))) return;
  }
}
