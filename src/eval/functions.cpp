#include "eval/functions.h"

#include <limits>

#include "eval/eval_error.h"
#include "eval/function_table.h"
#include "eval/variables.h"
#include "platform/number_text.h"

double applyFunction(Token* t) {
  if (evalError != EVAL_OK) return 0.0;
  if (t->kind != TK_FUNCTION) return lookupVariable(t->text);

  // "sin cos x" is sin applied to cos applied to x. The chain is walked to
  // its argument and then applied from the inside out without recursion, so
  // a long chain of function names cannot exhaust the stack.
  Token* innermost = t;
  while (innermost->next != nullptr && innermost->next->kind == TK_FUNCTION) {
    innermost = innermost->next;
  }
  Token* argument = innermost->next;
  if (argument == nullptr || (argument->kind != TK_NUMBER && argument->kind != TK_NAME)) {
    evalError = EVAL_ERR_MISSING_OPERAND;
    return 0.0;
  }
  double x =
      argument->kind == TK_NUMBER ? parseNumber(argument->text) : lookupVariable(argument->text);
  if (evalError != EVAL_OK) return 0.0;
  for (Token* f = innermost;; f = f->prev) {
    const BuiltinFunction& function = *findFunction(f->text);
    if (!inDomain(function.domain, x)) {
      evalError = EVAL_ERR_NO_VALUE;
      // Only the outermost function's own failure gives NaN; a failure
      // further in reaches the outer ones as an error with 0.0.
      return f == t ? std::numeric_limits<double>::quiet_NaN() : 0.0;
    }
    x = function.compute(x);
    if (f == t) return x;
  }
}
