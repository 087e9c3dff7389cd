// Number text forms: the conversions between doubles and decimal text that
// the whole program shares. None of them depends on the user's locale: "."
// is the only decimal separator and "," ends a number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Largest text formatNumber writes for a finite value, plus room for "-nan".
constexpr int NUMBER_TEXT_CAPACITY = 32;

// Writes x as C's "%.16g" does (16 significant digits, positional for
// decimal exponents -4 to 15, otherwise exponent form with a sign and at
// least two digits). Infinities and NaN give "inf", "-inf", "nan", "-nan".
// Returns the number of bytes written to out (never more than
// NUMBER_TEXT_CAPACITY); the text is not NUL-terminated.
int formatNumberInto(double x, char* out);

// The text of formatNumberInto as a string.
std::string formatNumber(double x);

// formatNumber(x) with one blank in front unless the text starts with "-":
// the text printNumber writes.
std::string signedNumberText(double x);

// The same significant digits as formatNumber, always in positional form
// (0.00001 rather than 1e-05, 10000000000000000 rather than 1e+16): the
// evaluator's scanner reads no exponents, so every number the program
// writes into expression text takes this form. Reading it back gives the
// value that formatNumber's text gives. Infinities and NaN as formatNumber.
std::string formatNumberPositional(double x);

// The shortest text that reads back as the finite x, as std::to_chars
// writes it without a format: the fewest significant digits, positional
// or in exponent form (a sign and at least two exponent digits), whichever
// is shorter, positional on a tie (0.1, 100, 1e+16, 1.5e-07, 5e-324); a
// whole number written positionally shows all its digits
// (123456789012345683968).
std::string shortestNumberText(double x);

// True when formatNumber(a) and formatNumber(b) are the same text.
bool sameNumberText(double a, double b);

// Reads a number from the front of text; never fails. Leading blanks are
// skipped; "&H", "&O", "&B" and "&" introduce integers in base 16, 8, 2 and 8
// that wrap around modulo 2^64 and are read as signed 64-bit values.
// Otherwise "d"/"D" count as exponent letters and the longest prefix that
// strtod accepts in the "C" locale is converted (hex, inf and nan included;
// values beyond the double range give an infinity). No number gives 0.
double parseNumber(std::string_view text);

// What parseNumber reads, as the exact parts of the number the text denotes.
enum NumberForm {
  NUMBER_NONE = 0,      // no number (an "&" without digits included):
                        // parseNumber gives 0
  NUMBER_FINITE = 1,    // (-1)^negative * digits * exponentBase^exponent
  NUMBER_INFINITY = 2,  // "inf" or "infinity"
  NUMBER_NAN = 3,       // "nan", "nan(...)"
};

// Exponents beyond this are held at it: the value is then far beyond every
// double either way, and the parts stay small.
constexpr int64_t NUMBER_EXPONENT_LIMIT = INT64_C(1000000000000);

struct NumberParts {
  NumberForm form = NUMBER_NONE;
  bool negative = false;
  // The significand's digits in radix, without the point, leading and
  // trailing zeros as written. "&" integers give the decimal digits of the
  // signed 64-bit value parseNumber reads (so "&HFFFFFFFFFFFFFFFF" is -1).
  std::string digits;
  int radix = 10;         // 10, or 16 for "0x" significands
  int exponentBase = 10;  // 10, or 2 for "0x" significands ("p" exponent)
  int64_t exponent = 0;   // the point and the exponent letter together
  size_t length = 0;      // characters parseNumber reads, blanks in front
                          // included; 0 for NUMBER_NONE
};

// The number at the front of text as parseNumber reads it: the same
// characters, and parts whose value rounds to parseNumber's result.
// Never fails.
NumberParts parseNumberParts(std::string_view text);
