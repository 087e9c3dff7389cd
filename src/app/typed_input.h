// Typed input: the coefficients and interval ends of polyvista-exact as the
// exact rationals the user typed ("0.1" is 1/10, "-1/2" is -1/2), read from
// the number texts that the command line diagnosis kept.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/command_line_diagnosis.h"
#include "exact/exact_input.h"

struct TypedInput {
  RationalPoly polynomial;                   // FLINT's order
  std::optional<RationalInterval> interval;  // none without /i
  // Numbers that cannot be read exactly (code page 850, one line each):
  // a zero denominator, a value beyond every double or too near 0 for one.
  std::vector<std::string> reasons;
  std::vector<std::string> warnings;  // a reversed interval
};

// The exact input for a diagnosis of a run (status CMDLINE_RUN). A number
// that gives a reason reads as 0.
TypedInput readTypedInput(const CommandLineDiagnosis& d);
