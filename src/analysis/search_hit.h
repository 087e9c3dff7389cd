// The result of one special-point search.
#pragma once

// The kind of point is not a code: the search forces the deciding field to
// exactly 0.0 (f for a zero, d1 for an extremum, d2 for an inflection).
struct SearchHit {
  double x = 0.0;
  double f = 0.0;
  double d1 = 0.0;
  double d2 = 0.0;
  double d3 = 0.0;
};
