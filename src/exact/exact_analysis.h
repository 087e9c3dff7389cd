// Certified analysis: every zero, extremum, saddle point and inflection point
// of a polynomial in a closed interval, found with exact integer arithmetic.
// Nothing here is decided by a tolerance: the coefficients and the interval
// ends are doubles, hence exact dyadic rationals, and every decision is made
// on the integer polynomial they scale to.
#pragma once
#include <cstdint>
#include <vector>

#include "analysis/polynomial.h"
#include "exact/exact_limits.h"

// Labels of a point; a point carries every label that applies.
constexpr uint32_t LABEL_ZERO = 1;
constexpr uint32_t LABEL_MAXIMUM = 2;
constexpr uint32_t LABEL_MINIMUM = 4;
constexpr uint32_t LABEL_SADDLE = 8;
constexpr uint32_t LABEL_INFLECTION = 16;

struct ExactPoint {
  double x = 0.0;        // the exact point rounded to the nearest double
  double xLow = 0.0;     // doubles that enclose the exact point:
  double xHigh = 0.0;    // xLow <= point <= xHigh
  double y = 0.0;        // f at the exact point, rounded to nearest; 0.0 for
                         // a zero; +-infinity when it overflows a double
  uint32_t labels = 0;   // LABEL_* bits, never 0
  int multiplicity = 0;  // as a root of f; 0 when the point is not a zero
};

enum ExactStatus {
  EXACT_OK = 0,
  EXACT_ZERO_POLYNOMIAL = 1,  // f is 0 everywhere: no point is defined
  EXACT_TOO_LARGE = 2,        // degree above MAX_EXACT_DEGREE
  EXACT_TOO_CLOSE = 3,        // roots closer than MAX_ENCLOSURE_BITS allows
  EXACT_TOO_COSTLY = 4,       // isolation beyond MAX_ISOLATION_WORK
};

struct ExactAnalysis {
  ExactStatus status = EXACT_OK;
  std::vector<ExactPoint> points;  // in [lower, upper], ascending x, each once;
                                   // none unless the status is EXACT_OK
  int64_t outside = 0;             // special points of f outside [lower, upper]
};

// Every special point of p in [lower, upper], both ends included. An upper
// end below the lower one holds no point (all points then count as outside).
// Root isolation may spend isolationWork limb additions.
// REQUIRES: lower and upper are finite; every coefficient is finite.
ExactAnalysis analyseExactly(const Polynomial& p, double lower, double upper,
                             int64_t isolationWork = MAX_ISOLATION_WORK);
