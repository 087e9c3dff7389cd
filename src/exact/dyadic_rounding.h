// Rounding of exact binary fractions to doubles, and the bounds of the set of
// reals that round to a given double. The roots and values of the exact
// analysis are only ever known as exact binary fractions that enclose them;
// rounding is monotonic, so when both ends of an enclosure round to the same
// double, so does everything between them.
#pragma once

#include "exact/flint_values.h"

enum class Rounding { NEAREST, DOWN, UP };

// v rounded to a double: NEAREST with ties to even, DOWN towards -infinity,
// UP towards +infinity, subnormals included. Beyond the largest double,
// NEAREST gives +-infinity; DOWN and UP give infinity only in their own
// direction. A result 0 is always +0.0.
double roundDyadic(const arf_t v, Rounding mode);

// The reals that round to nearest to the finite double x lie between
// roundingLow(x) and roundingHigh(x): the midpoints with x's neighbours (for
// the largest double, the point from which rounding gives infinity).
// REQUIRES: x finite.
void roundingLow(arf_t result, double x);
void roundingHigh(arf_t result, double x);
