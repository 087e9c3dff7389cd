// The resolution of single name tokens: variables and built-in functions
// applied to their argument.
#pragma once

#include "eval/token_list.h"

// For a TK_NAME token the variable's value. For a TK_FUNCTION token the
// function applied to the token after it, which must be a number, a name or
// another function name (EVAL_ERR_MISSING_OPERAND otherwise); an argument
// outside the function's domain, NaN included, sets EVAL_ERR_NO_VALUE and
// gives NaN. Does nothing and gives 0.0 while evalError is set.
double applyFunction(Token* t);
