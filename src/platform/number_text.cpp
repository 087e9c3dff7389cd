// Number text forms: formatNumber and parseNumber.
#include "platform/number_text.h"

#include <locale.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int formatNumberInto(double x, char* out) {
#ifdef POLYVISTA_HAVE_FLOAT_CHARCONV
  // to_chars with a precision behaves exactly like printf's "%.16g" in the
  // "C" locale, and is several times faster than snprintf.
  std::to_chars_result r =
      std::to_chars(out, out + NUMBER_TEXT_CAPACITY, x, std::chars_format::general, 16);
  return static_cast<int>(r.ptr - out);
#else
  // A standard library without floating-point to_chars: printf itself. The
  // program never sets a locale, so "." is the decimal point.
  char text[NUMBER_TEXT_CAPACITY + 1];
  const int length = std::snprintf(text, sizeof text, "%.16g", x);
  std::memcpy(out, text, static_cast<size_t>(length));
  return length;
#endif
}

#ifndef POLYVISTA_HAVE_FLOAT_CHARCONV
namespace {

// A value of these significant digits (d1 d2 ...) times 10^exponent /
// 10^(count - 1) that has decimals, positionally.
std::string positionalFraction(const std::string& digits, int exponent) {
  if (exponent >= 0) {
    const size_t point = static_cast<size_t>(exponent) + 1;
    return digits.substr(0, point) + "." + digits.substr(point);
  }
  std::string text = "0.";
  text.append(static_cast<size_t>(-exponent - 1), '0');
  return text.append(digits);
}

}  // namespace
#endif

std::string shortestNumberText(double x) {
#ifdef POLYVISTA_HAVE_FLOAT_CHARCONV
  char buffer[NUMBER_TEXT_CAPACITY];
  std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, x);
  return std::string(buffer, r.ptr);
#else
  // A standard library without floating-point to_chars: the fewest digits
  // of printf's exponent form that read back as x, then the shorter form.
  // A whole number is written positionally with all its digits, as
  // to_chars does.
  char buffer[400];
  int count = 1;
  for (; count < 17; ++count) {
    std::snprintf(buffer, sizeof buffer, "%.*e", count - 1, x);
    if (std::strtod(buffer, nullptr) == x) break;
  }
  std::snprintf(buffer, sizeof buffer, "%.*e", count - 1, x);
  const std::string exponentForm = buffer;
  const size_t e = exponentForm.find('e');
  const int exponent = std::atoi(exponentForm.c_str() + e + 1);
  const bool negative = exponentForm[0] == '-';
  std::string digits = exponentForm.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
  digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
  std::string positional;
  if (exponent >= count - 1) {
    std::snprintf(buffer, sizeof buffer, "%.0f", x);
    positional = buffer;
  } else {
    // Appended rather than "-" + string: GCC 12 warns falsely (-Wrestrict)
    // about the inlined insert of the latter.
    positional = negative ? "-" : "";
    positional += positionalFraction(digits, exponent);
  }
  return positional.size() <= exponentForm.size() ? positional : exponentForm;
#endif
}

std::string formatNumber(double x) {
  char buffer[NUMBER_TEXT_CAPACITY];
  int length = formatNumberInto(x, buffer);
  return std::string(buffer, static_cast<size_t>(length));
}

std::string formatNumberPositional(double x) {
  char buffer[NUMBER_TEXT_CAPACITY];
  const int length = formatNumberInto(x, buffer);
  const std::string_view text(buffer, static_cast<size_t>(length));
  const size_t e = text.find('e');
  if (e == std::string_view::npos) return std::string(text);
  // "-d.ddde-05": the sign, the digits without the point, the exponent.
  const bool negative = text[0] == '-';
  std::string digits;
  for (char c : text.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
    if (c != '.') digits += c;
  }
  int exponent = 0;
  std::from_chars(text.data() + e + 2, text.data() + text.size(), exponent);
  if (text[e + 1] == '-') exponent = -exponent;
  std::string out = negative ? "-" : "";
  if (exponent < 0) {
    out += "0.";
    out.append(static_cast<size_t>(-exponent - 1), '0');
    out += digits;
  } else {
    // %g leaves no trailing zeros in the digits, and a positive exponent
    // here is at least 16, beyond the 16 digits: the point never shows.
    out += digits;
    out.append(static_cast<size_t>(exponent + 1) - digits.size(), '0');
  }
  return out;
}

bool sameNumberText(double a, double b) {
  char ta[NUMBER_TEXT_CAPACITY];
  char tb[NUMBER_TEXT_CAPACITY];
  int la = formatNumberInto(a, ta);
  int lb = formatNumberInto(b, tb);
  return la == lb && std::memcmp(ta, tb, static_cast<size_t>(la)) == 0;
}

namespace {

int digitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 99;
}

// "&" integers: digits accumulate modulo 2^64 and the bit pattern is read
// as a signed 64-bit value. used is set to the characters read.
int64_t parseBasedInteger(std::string_view text, size_t& used) {
  int base = 8;
  size_t start = 1;
  switch (text[1]) {
    case 'H':
    case 'h':
      base = 16;
      start = 2;
      break;
    case 'O':
    case 'o':
      start = 2;
      break;
    case 'B':
    case 'b':
      base = 2;
      start = 2;
      break;
    default:
      break;
  }
  uint64_t value = 0;
  size_t i = start;
  for (; i < text.size(); ++i) {
    int digit = digitValue(text[i]);
    if (digit >= base) break;
    value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
  }
  used = i;
  return static_cast<int64_t>(value);
}

// strtod as in the "C" locale, whatever the user's locale says; end is set
// as strtod sets it.
#ifdef _WIN32
// mingw-w64's own strtod reads the forms C99 defines (hexadecimal, inf,
// nan), which the Windows C run time does not; the program never moves its
// locale away from "C".
double strtodInCLocale(const char* text, char** end) {
  return __mingw_strtod(text, end);
}
#else
double strtodInCLocale(const char* text, char** end) {
  static locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return strtod_l(text, end, cLocale);
}
#endif

#ifdef POLYVISTA_HAVE_FLOAT_CHARCONV
// The texts the program itself produces are plain decimals; from_chars reads
// those without a copy. Anything it cannot settle goes to strtod.
bool isPlainDecimal(std::string_view text) {
  if (text.empty()) return false;
  char first = text[0];
  if (first == '-') {
    if (text.size() < 2) return false;
    first = text[1];
  }
  if (!((first >= '0' && first <= '9') || first == '.')) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) {
      return false;
    }
  }
  return true;
}
#endif

// used is set to the characters strtod reads (0 for none).
double parseWithStrtod(std::string_view text, size_t& used) {
  std::string copy(text);
  for (char& c : copy) {
    if (c == 'd') c = 'e';
    if (c == 'D') c = 'E';
  }
  char* end = nullptr;
  const double value = strtodInCLocale(copy.c_str(), &end);
  used = static_cast<size_t>(end - copy.c_str());
  // Text without a number reads as +0 everywhere; mingw-w64's strtod would
  // keep the sign of "--5".
  return used == 0 ? 0.0 : value;
}

bool startsWithNoCase(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    if ((text[i] | 0x20) != word[i]) return false;
  }
  return true;
}

// The exponent digits at the front of text, held at NUMBER_EXPONENT_LIMIT.
int64_t exponentValue(std::string_view text) {
  bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  int64_t value = 0;
  for (char c : text) {
    value = std::min(NUMBER_EXPONENT_LIMIT, value * 10 + (c - '0'));
  }
  return negative ? -value : value;
}

// Splits a significand "ddd.ddd" followed by the exponent letter and its
// exponent (as strtod accepted them) into digits and exponent.
void splitSignificand(std::string_view number, NumberParts& parts) {
  const char letter = parts.radix == 16 ? 'p' : 'e';
  size_t i = 0;
  int64_t fractionDigits = 0;
  bool point = false;
  for (; i < number.size() && (number[i] | 0x20) != letter; ++i) {
    if (number[i] == '.') {
      point = true;
      continue;
    }
    parts.digits += number[i];
    if (point) ++fractionDigits;
  }
  const int64_t exponent = i < number.size() ? exponentValue(number.substr(i + 1)) : 0;
  // Each hexadecimal digit behind the point is four binary places.
  parts.exponent = exponent - (parts.radix == 16 ? 4 : 1) * fractionDigits;
}

// The parts of a prefix that strtod read completely.
void partsOfStrtodPrefix(std::string_view number, NumberParts& parts) {
  number.remove_prefix(number.find_first_not_of(" \t\n\v\f\r"));
  if (number[0] == '-' || number[0] == '+') {
    parts.negative = number[0] == '-';
    number.remove_prefix(1);
  }
  if (startsWithNoCase(number, "inf")) {
    parts.form = NUMBER_INFINITY;
    return;
  }
  if (startsWithNoCase(number, "nan")) {
    parts.form = NUMBER_NAN;
    return;
  }
  parts.form = NUMBER_FINITE;
  // strtod reads "0x" only with a hexadecimal digit behind it.
  if (number.size() > 2 && number[0] == '0' && (number[1] | 0x20) == 'x') {
    parts.radix = 16;
    parts.exponentBase = 2;
    number.remove_prefix(2);
  }
  std::string lowered(number);
  for (char& c : lowered) {
    if (c == 'D') c = 'E';
    if (c == 'd') c = 'e';
  }
  splitSignificand(lowered, parts);
}

}  // namespace

double parseNumber(std::string_view text) {
  size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return 0.0;
  text.remove_prefix(begin);
  size_t used = 0;
  if (text.size() >= 2 && text[0] == '&') {
    return static_cast<double>(parseBasedInteger(text, used));
  }
#ifdef POLYVISTA_HAVE_FLOAT_CHARCONV
  if (isPlainDecimal(text)) {
    double value = 0.0;
    std::from_chars_result r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (r.ec == std::errc()) return value;
  }
#endif
  return parseWithStrtod(text, used);
}

NumberParts parseNumberParts(std::string_view text) {
  NumberParts parts;
  const size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return parts;
  text.remove_prefix(begin);
  size_t used = 0;
  if (text.size() >= 2 && text[0] == '&') {
    const int64_t value = parseBasedInteger(text, used);
    // Without a digit the "&" form reads 0 from nothing, like no number.
    if (used == 1 || (used == 2 && digitValue(text[1]) > 7)) return parts;
    parts.form = NUMBER_FINITE;
    parts.negative = value < 0;
    // The magnitude without overflow, also for the smallest value.
    const uint64_t magnitude =
        value < 0 ? ~static_cast<uint64_t>(value) + 1 : static_cast<uint64_t>(value);
    parts.digits = std::to_string(magnitude);
  } else {
    parseWithStrtod(text, used);
    if (used == 0) return parts;
    partsOfStrtodPrefix(text.substr(0, used), parts);
  }
  parts.length = begin + used;
  return parts;
}

std::string signedNumberText(double x) {
  std::string text = formatNumber(x);
  if (text.empty() || text[0] != '-') text.insert(0, 1, ' ');
  return text;
}
