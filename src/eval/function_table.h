// The built-in functions, one row each: the name that the scanner
// recognises and that variables may not take, the arguments it accepts and
// what it computes. Header only, so that the scanner's look-up of every
// word compiles against the constant table.
#pragma once

#include <cmath>
#include <string_view>

#include "eval/eval_arithmetic.h"
#include "platform/number_text.h"

enum FunctionDomain {
  DOMAIN_ALL,           // every number
  DOMAIN_UNIT,          // -1 to 1
  DOMAIN_NON_NEGATIVE,  // 0 and above
  DOMAIN_POSITIVE,      // above 0
};

struct BuiltinFunction {
  std::string_view name;  // lower case, two to four letters
  FunctionDomain domain;
  double (*compute)(double);
};

inline constexpr BuiltinFunction BUILTIN_FUNCTIONS[] = {
    {"sin", DOMAIN_ALL, [](double x) { return std::sin(x); }},
    {"cos", DOMAIN_ALL, [](double x) { return std::cos(x); }},
    {"tan", DOMAIN_ALL, [](double x) { return std::tan(x); }},
    {"asin", DOMAIN_UNIT,
     [](double x) { return std::atan2(x, std::sqrt(roundedOneMinusSquare(x))); }},
    {"acos", DOMAIN_UNIT,
     [](double x) { return std::atan2(std::sqrt(roundedOneMinusSquare(x)), x); }},
    {"atan", DOMAIN_ALL, [](double x) { return std::atan(x); }},
    {"atn", DOMAIN_ALL, [](double x) { return std::atan(x); }},
    {"abs", DOMAIN_ALL, [](double x) { return std::fabs(x); }},
    // A zero keeps its sign.
    {"sgn", DOMAIN_ALL, [](double x) { return x > 0.0   ? 1.0
                                              : x < 0.0 ? -1.0
                                                        : x; }},
    {"sqr", DOMAIN_NON_NEGATIVE, [](double x) { return std::sqrt(x); }},
    {"exp", DOMAIN_ALL, [](double x) { return std::exp(x); }},
    {"log", DOMAIN_POSITIVE, [](double x) { return std::log(x); }},
    {"ln", DOMAIN_POSITIVE, [](double x) { return std::log(x); }},
    {"int", DOMAIN_ALL, [](double x) { return std::floor(x); }},
    {"cint", DOMAIN_ALL, [](double x) { return static_cast<double>(toInt32(x)); }},
    {"fix", DOMAIN_ALL, [](double x) { return std::trunc(x); }},
    {"frac", DOMAIN_ALL, [](double x) { return x - std::trunc(x); }},
};

// c, an ASCII capital letter made small.
inline char lowerAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

// The function whose name equals name without regard to ASCII case, or
// nullptr.
inline const BuiltinFunction* findFunction(std::string_view name) {
  for (const BuiltinFunction& f : BUILTIN_FUNCTIONS) {
    if (f.name.size() != name.size()) continue;
    size_t k = 0;
    while (k < name.size() && lowerAsciiLetter(name[k]) == f.name[k])
      ++k;
    if (k == name.size()) return &f;
  }
  return nullptr;
}

// True when name is a function's name as the table writes it (lower case).
inline bool isFunctionName(std::string_view name) {
  for (const BuiltinFunction& f : BUILTIN_FUNCTIONS) {
    if (f.name == name) return true;
  }
  return false;
}

// Whether x lies in the domain; NaN lies in none, as every comparison
// below is false for it.
inline bool inDomain(FunctionDomain domain, double x) {
  switch (domain) {
    case DOMAIN_ALL:
      return x == x;
    case DOMAIN_UNIT:
      return x >= -1.0 && x <= 1.0;
    case DOMAIN_NON_NEGATIVE:
      return x >= 0.0;
    case DOMAIN_POSITIVE:
      return x > 0.0;
  }
  return false;
}
