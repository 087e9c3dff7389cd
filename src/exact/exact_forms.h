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

// f, f' and f'' are factored only up to this degree: factoring over the
// rationals can cost seconds beyond it (the derivative of (x-1)...(x-200)
// takes 13 s), and textbook exercises stay far below.
constexpr slong MAX_FACTORED_DEGREE = 100;

struct PointForms {
  std::string x;  // empty: no exact form, the decimal stands alone
  std::string y;  // f(x) in the same form; empty exactly when x is
  // The 16-digit decimals of the exact x and y (exact_decimal.h); empty
  // exactly when the form is.
  std::string xDecimal = {};
  std::string yDecimal = {};
};

// For each point, in the same order, the exact forms of its x and of f(x)
// (texts as exact_form_text.h writes them; a zero's y is "0"). Forms stay
// empty for a point of degree 3 or more over the rationals, for every point
// when f's degree is above MAX_FACTORED_DEGREE, and, rarely, where the work
// to find a form is out of bounds: a discriminant whose square part would
// need an integer of more than a word factored, roots of one kind too close
// together to be told apart, or a root of a factor of degree 3 or more
// within the doubles around a rational or quadratic point.
// REQUIRES: the points, labels and enclosures are those analyseExactly
// gives for f, in its order.
std::vector<PointForms> exactFormsOf(const fmpq_poly_t f, const std::vector<ExactPoint>& points);
