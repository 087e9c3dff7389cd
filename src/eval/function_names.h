// The names of the built-in functions: the scanner recognises them, the
// variables refuse them as names, the functions apply them.
#pragma once

#include <string_view>

constexpr int FUNCTION_COUNT = 17;

// Lower case; the scanner matches them in any mix of cases.
constexpr std::string_view FUNCTION_NAMES[FUNCTION_COUNT] = {
    "sin", "cos", "tan", "asin", "acos", "atan", "atn", "abs", "sgn",
    "sqr", "exp", "log", "ln",   "int",  "cint", "fix", "frac"};
