// Certified analysis: every real zero, extremum, saddle point and inflection
// point of a polynomial with rational coefficients, or those in a closed
// interval with rational ends, found with exact integer arithmetic. Nothing
// here is decided by a tolerance: every decision is made on the one integer
// polynomial that the rational coefficients scale to.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/polynomial.h"
#include "exact/exact_input.h"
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
  EXACT_ZERO_POLYNOMIAL = 1,   // f is 0 everywhere: no point is defined
  EXACT_TOO_LARGE = 2,         // degree above MAX_EXACT_DEGREE
  EXACT_TOO_CLOSE = 3,         // roots closer than MAX_ENCLOSURE_BITS allows
  EXACT_TOO_COSTLY = 4,        // isolation beyond MAX_ISOLATION_WORK, none of
                               // the causes below
  EXACT_TOO_COSTLY_CLOSE = 5,  // the same, spent on roots closer together than
                               // 2^-CLOSE_ROOT_BITS of their size
  EXACT_TOO_COSTLY_WIDE = 6,   // the same, for roots whose absolute values span
                               // more than 2^WIDE_ROOT_BITS (rootSpreadBits)
};

struct ExactAnalysis {
  ExactStatus status = EXACT_OK;
  std::vector<ExactPoint> points;            // ascending x, each once, every real one or
                                             // those in the interval; none unless the
                                             // status is EXACT_OK
  int64_t outside = 0;                       // special points of f outside the interval
  RationalPoly polynomial;                   // f as given (FLINT's order)
  std::optional<RationalInterval> interval;  // as given; none: all real points
};

// Every real special point of f, however far out; or, with an interval,
// those in [lower, upper], both ends included, and the count of the others
// (an upper end below the lower one holds no point). Root isolation may
// spend isolationWork units of work (exact_limits.h).
ExactAnalysis analyseExactly(const RationalPoly& f, const std::optional<RationalInterval>& interval,
                             int64_t isolationWork = MAX_ISOLATION_WORK);

// The same for the polynomial and interval of doubles, each taken as the
// exact binary fraction it is.
// REQUIRES: lower and upper are finite; every coefficient is finite.
ExactAnalysis analyseExactly(const Polynomial& p, double lower, double upper,
                             int64_t isolationWork = MAX_ISOLATION_WORK);
