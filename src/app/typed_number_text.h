// Number texts as polyvista-exact reads them: polyvista's number rules,
// and on top of them a fraction p/q of two such numbers as one number.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/number_text.h"

struct TypedNumberText {
  NumberParts numerator;    // the whole number when it is no fraction
  bool fraction = false;    // a "/" and a number follow the numerator
  NumberParts denominator;  // NUMBER_NONE unless fraction
  size_t length = 0;        // characters read, "/" and denominator included;
                            // 0 when the text starts with no number
};

// The number at the front of text: parseNumberParts, then, if a "/"
// follows directly and a number follows it (parseNumberParts again), the
// fraction of the two. A "/" with no number behind it is not read. Never
// fails.
TypedNumberText readTypedNumber(std::string_view text);
