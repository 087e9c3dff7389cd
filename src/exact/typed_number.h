// Typed numbers as exact rationals: the value that the digits of a number
// text denote ("0.1" is 1/10, "2.5d-1" is 1/4), where parseNumber rounds
// it to a double.
#pragma once

#include "exact/flint_values.h"
#include "platform/number_text.h"

enum TypedValueStatus {
  TYPED_OK = 0,
  TYPED_NOT_FINITE = 1,  // an infinity or NaN, or a value beyond every double
  TYPED_TOO_SMALL = 2,   // not 0, yet nearer to 0 than to every other double
};

// The exact value of the parts; 0 for NUMBER_NONE. Values that parseNumber
// reads as an infinity or as 0 are refused, so the exact value and
// parseNumber's double always round to each other; this also keeps the
// powers of ten small whatever the exponent says. result is 0 unless the
// status is TYPED_OK.
TypedValueStatus exactValueOf(const NumberParts& parts, fmpq_t result);

// v rounded to the nearest double, ties to even; +-infinity beyond the
// largest double.
double roundRational(const fmpq_t v);
