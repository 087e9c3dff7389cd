// The curve sketch beyond the points: y-intercept, symmetry, behaviour at
// both ends, where f increases and decreases, where it is convex and
// concave, and its range of values. Every statement is decided exactly: on
// the rational coefficients, on the signs of derivatives at rational points
// and at +-infinity, and on the certified points; never on a rounded value.
#pragma once

#include <flint/fmpq.h>
#include <flint/fmpq_poly.h>

#include <optional>
#include <string>
#include <vector>

#include "exact/exact_analysis.h"
#include "exact/exact_forms.h"

enum Symmetry {
  SYMMETRY_NONE = 0,
  SYMMETRY_EVEN = 1,  // f(-x) = f(x): symmetric to the y-axis
  SYMMETRY_ODD = 2,   // f(-x) = -f(x): symmetric to the origin
};

// An interval end that is no listed point: -infinity or +infinity for the
// whole real line, the interval's own end for an interval.
constexpr int RANGE_END = -1;

// A closed stretch between two ends, each the index of a listed point or
// RANGE_END.
struct SketchInterval {
  int from = RANGE_END;
  int to = RANGE_END;
};

// A value of f: rounded to the nearest double, and its exact form ("-5/9",
// "2*sqrt(2)"), empty when there is none.
struct SketchValue {
  double value = 0.0;
  std::string exact;
};

struct CurveSketch {
  int degree = -1;         // of f; -1 for the zero polynomial
  SketchValue yIntercept;  // f(0)
  Symmetry symmetry = SYMMETRY_NONE;
  int limitBelow = 0;  // f for x -> -infinity: -1 or +1 for -+infinity,
  int limitAbove = 0;  // 0 when f is constant; likewise for +infinity
  bool empty = false;  // the interval holds no x at all
  std::vector<SketchInterval> increasing, decreasing;  // strictly; ascending
  std::vector<SketchInterval> convex, concave;         // strictly; ascending
  std::optional<SketchValue> least;                    // the range's lower end; none: unbounded
  std::optional<SketchValue> greatest;                 // the range's upper end; none: unbounded
  std::optional<SketchValue> atLower;                  // f at the interval's ends; none
  std::optional<SketchValue> atUpper;                  // without an interval
};

// The interval, or none for the whole real line.
struct SketchRange {
  const fmpq* lower = nullptr;  // both or neither
  const fmpq* upper = nullptr;
};

// The sketch of f over the range, given its certified special points there
// (ascending, as analyseExactly lists them) and their exact forms (one per
// point, or empty). Monotony ends at extrema, not at saddle
// points; curvature ends at inflection points, saddle points included.
// REQUIRES: points are every special point of f in the range.
CurveSketch sketchCurve(const fmpq_poly_t f, SketchRange range,
                        const std::vector<ExactPoint>& points,
                        const std::vector<PointForms>& forms);

// q rounded to the nearest double, ties to even; +-infinity beyond the
// largest double.
double nearestDouble(const fmpq_t q);
