// The curve sketch beyond the points.
//
// Why the signs suffice. Between two neighbouring extrema f' has no root of
// odd multiplicity, so it keeps one sign there; a root of even
// multiplicity (a saddle point) does not change it. So the sign of f' just
// right of the range's start, and one change at each extremum inside the
// range, give every interval of monotony; likewise f'' with the inflection
// points. Just right of a rational a, f^(j) has the sign of the first
// derivative f^(k), k >= j, that is not 0 at a (Taylor); towards -infinity
// a polynomial g has the sign of its leading coefficient times (-1)^deg g.
// The extreme values of f over a closed interval lie at its extrema or
// ends, all of them listed; rounding to nearest is monotonic, so the
// smallest double among them belongs to the smallest value, and only
// values that round alike can tie.
#include "exact/curve_sketch.h"

#include <flint/fmpz.h>

#include <cmath>

#include "exact/dyadic_rounding.h"
#include "exact/exact_form_text.h"

namespace {

// f, f', f'', ... as far as they are asked for.
struct RationalDerivatives {
  std::vector<RationalPoly> d;
  explicit RationalDerivatives(const fmpq_poly_t f) {
    d.emplace_back();
    fmpq_poly_set(d[0].v, f);
  }
  const fmpq_poly_struct* order(size_t k) {
    while (d.size() <= k) {
      RationalPoly next;
      fmpq_poly_derivative(next.v, d.back().v);
      d.push_back(std::move(next));
    }
    return d[k].v;
  }
};

int signAt(const fmpq_poly_struct* g, const fmpq_t a) {
  Rational value;
  fmpq_poly_evaluate_fmpq(value.v, g, a);
  return fmpq_sgn(value.v);
}

// The sign of f^(j) just right of a; 0 when f^(j) is 0.
int signRightOf(RationalDerivatives& f, size_t j, const fmpq_t a) {
  for (size_t k = j; !fmpq_poly_is_zero(f.order(k)); ++k) {
    const int sign = signAt(f.order(k), a);
    if (sign != 0) return sign;
  }
  return 0;
}

// The sign of g towards -infinity (below) or +infinity; 0 when g is 0.
int signAtInfinity(const fmpq_poly_struct* g, bool below) {
  const slong degree = fmpq_poly_degree(g);
  if (degree < 0) return 0;
  const int lead = fmpz_sgn(fmpq_poly_numref(g) + degree);
  return below && degree % 2 == 1 ? -lead : lead;
}

// Whether the rational a is a special point of f: a zero, a root of f', or
// a root of f'' of odd multiplicity.
bool isSpecialPoint(RationalDerivatives& f, const fmpq_t a) {
  if (signAt(f.order(0), a) == 0 || signAt(f.order(1), a) == 0) return true;
  if (fmpq_poly_is_zero(f.order(2)) || signAt(f.order(2), a) != 0) return false;
  size_t k = 3;
  while (!fmpq_poly_is_zero(f.order(k)) && signAt(f.order(k), a) == 0)
    ++k;
  return k % 2 == 1;
}

SketchValue valueOf(const fmpq_t q) {
  return SketchValue{nearestDouble(q), rationalText(q)};
}

SketchValue valueAt(RationalDerivatives& f, const fmpq_t a) {
  Rational value;
  fmpq_poly_evaluate_fmpq(value.v, f.order(0), a);
  return valueOf(value.v);
}

Symmetry symmetryOf(const fmpq_poly_t f) {
  bool odd = false, even = false;  // some odd or even power is present
  for (slong i = 0; i < fmpq_poly_length(f); ++i) {
    if (fmpz_is_zero(fmpq_poly_numref(f) + i)) continue;
    (i % 2 == 1 ? odd : even) = true;
  }
  if (!odd) return SYMMETRY_EVEN;
  return even ? SYMMETRY_NONE : SYMMETRY_ODD;
}

// Where the range starts and ends: a listed point or RANGE_END, and which
// points lie strictly inside.
struct RangeEnds {
  int first = RANGE_END;
  int last = RANGE_END;
  size_t insideBegin = 0;
  size_t insideEnd = 0;
};

// The stretches between the range's ends and the points of the given kind
// strictly inside, signs alternating from `start`.
void splitBySign(const std::vector<ExactPoint>& points, const RangeEnds& ends, uint32_t kind,
                 int start, std::vector<SketchInterval>& positive,
                 std::vector<SketchInterval>& negative) {
  if (start == 0) return;
  int from = ends.first, sign = start;
  auto close = [&](int to) {
    (sign > 0 ? positive : negative).push_back(SketchInterval{from, to});
    from = to;
    sign = -sign;
  };
  for (size_t i = ends.insideBegin; i < ends.insideEnd; ++i) {
    if ((points[i].labels & kind) != 0) close(static_cast<int>(i));
  }
  close(ends.last);
}

// The smallest (or largest) of the values; its exact form only when every
// value that rounds alike has the same one.
SketchValue extremeOf(const std::vector<SketchValue>& values, bool smallest) {
  SketchValue best = values.front();
  bool formAgreed = true;
  for (size_t i = 1; i < values.size(); ++i) {
    const SketchValue& v = values[i];
    if (v.value == best.value) {
      formAgreed = formAgreed && v.exact == best.exact;
    } else if ((v.value < best.value) == smallest) {
      best = v;
      formAgreed = true;
    }
  }
  if (!formAgreed) best.exact.clear();
  return best;
}

std::vector<SketchValue> valuesAtPoints(const std::vector<ExactPoint>& points,
                                        const std::vector<PointForms>& forms) {
  std::vector<SketchValue> values;
  for (size_t i = 0; i < points.size(); ++i) {
    const bool zero = (points[i].labels & LABEL_ZERO) != 0;
    values.push_back(SketchValue{points[i].y, zero               ? std::string("0")
                                              : i < forms.size() ? forms[i].y
                                                                 : std::string()});
  }
  return values;
}

void sketchWholeLine(RationalDerivatives& f, const std::vector<ExactPoint>& points,
                     const std::vector<PointForms>& forms, CurveSketch& s) {
  RangeEnds ends;
  ends.insideEnd = points.size();
  splitBySign(points, ends, LABEL_MAXIMUM | LABEL_MINIMUM, signAtInfinity(f.order(1), true),
              s.increasing, s.decreasing);
  splitBySign(points, ends, LABEL_INFLECTION, signAtInfinity(f.order(2), true), s.convex,
              s.concave);
  if (s.degree % 2 == 1) return;  // odd degree: every real value
  const std::vector<SketchValue> values = valuesAtPoints(points, forms);
  if (s.limitAbove > 0) s.least = extremeOf(values, true);
  if (s.limitAbove < 0) s.greatest = extremeOf(values, false);
}

void sketchInterval(RationalDerivatives& f, const fmpq_t a, const fmpq_t b,
                    const std::vector<ExactPoint>& points, const std::vector<PointForms>& forms,
                    CurveSketch& s) {
  s.atLower = valueAt(f, a);
  s.atUpper = valueAt(f, b);
  const int order = fmpq_cmp(a, b);
  s.empty = order > 0;
  if (s.empty) return;
  std::vector<SketchValue> values = valuesAtPoints(points, forms);
  values.push_back(*s.atLower);
  values.push_back(*s.atUpper);
  s.least = extremeOf(values, true);
  s.greatest = extremeOf(values, false);
  if (order == 0) return;  // one x: nothing rises or bends
  RangeEnds ends;
  ends.insideEnd = points.size();
  if (!points.empty() && isSpecialPoint(f, a)) {
    ends.first = 0;
    ends.insideBegin = 1;
  }
  if (ends.insideEnd > ends.insideBegin && isSpecialPoint(f, b)) {
    ends.last = static_cast<int>(points.size()) - 1;
    ends.insideEnd = points.size() - 1;
  }
  splitBySign(points, ends, LABEL_MAXIMUM | LABEL_MINIMUM, signRightOf(f, 1, a), s.increasing,
              s.decreasing);
  splitBySign(points, ends, LABEL_INFLECTION, signRightOf(f, 2, a), s.convex, s.concave);
}

}  // namespace

double nearestDouble(const fmpq_t q) {
  for (slong precision = 64;; precision *= 2) {
    Dyadic low, high;
    if (arf_fmpz_div_fmpz(low.v, fmpq_numref(q), fmpq_denref(q), precision, ARF_RND_FLOOR) == 0)
      return roundDyadic(low.v, Rounding::NEAREST);
    arf_fmpz_div_fmpz(high.v, fmpq_numref(q), fmpq_denref(q), precision, ARF_RND_CEIL);
    const double nearest = roundDyadic(low.v, Rounding::NEAREST);
    if (nearest == roundDyadic(high.v, Rounding::NEAREST)) return nearest;
  }
}

CurveSketch sketchCurve(const fmpq_poly_t f, SketchRange range,
                        const std::vector<ExactPoint>& points,
                        const std::vector<PointForms>& forms) {
  CurveSketch s;
  RationalDerivatives d(f);
  s.degree = static_cast<int>(fmpq_poly_degree(f));
  Rational zero;
  s.yIntercept = valueAt(d, zero.v);
  s.symmetry = symmetryOf(f);
  if (s.degree >= 1) {
    s.limitBelow = signAtInfinity(f, true);
    s.limitAbove = signAtInfinity(f, false);
  }
  if (range.lower != nullptr && range.upper != nullptr) {
    sketchInterval(d, range.lower, range.upper, points, forms, s);
  } else if (s.degree <= 0) {
    s.least = s.yIntercept;
    s.greatest = s.yIntercept;
  } else {
    sketchWholeLine(d, points, forms, s);
  }
  return s;
}
