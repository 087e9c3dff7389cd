// Exact forms of the special points. A point whose minimal polynomial over
// the rationals has degree 1 is a rational number, one of degree 2 is
// (a + b*sqrt(d))/c; f there lies in the same field and is printed in the
// same form. Which irreducible factor a point is a root of is decided by
// exact sign tests, never by closeness: roots of different factors may lie
// within one rounding step of each other.
#pragma once

#include <string>
#include <vector>

#include "exact/exact_analysis.h"
#include "exact/flint_values.h"

struct PointForms {
  std::string x;  // empty: no exact form, the decimal stands alone
  std::string y;  // f(x) in the same form; empty exactly when x is
};

// For each point, in the same order, the exact forms of its x and of f(x)
// (texts as exact_form_text.h writes them; a zero's y is "0"). Forms stay
// empty for a point of degree 3 or more over the rationals, and, rarely,
// where the work to find a form is out of bounds: a discriminant whose
// square part would need a large integer factored, or roots of one kind
// too close together to be told apart.
// REQUIRES: the points, labels and enclosures are those analyseExactly
// gives for f, in its order.
std::vector<PointForms> exactFormsOf(const fmpq_poly_t f, const std::vector<ExactPoint>& points);
