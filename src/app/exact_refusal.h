// Why the certified analysis refused a polynomial, as the one German line
// that polyvista-exact writes for it, in code page 850.
#pragma once

#include <cstddef>
#include <string>

#include "exact/exact_analysis.h"

// The reason for status, for f of the given degree; empty when the status
// is no refusal (EXACT_OK, or EXACT_ZERO_POLYNOMIAL, which has no points).
std::string exactRefusalText(ExactStatus status, size_t degree);
