// The special points of a polynomial as sets of roots.
//
// Why the multiplicities suffice. Let r be a root of f' of multiplicity k,
// f'(x) = (x - r)^k u(x) with u(r) != 0. Then
//   f''(x) = (x - r)^(k-1) (k u(x) + (x - r) u'(x)),
// and the second factor is k u(r) != 0 at r: r is a root of f'' of
// multiplicity exactly k - 1. So
// - k odd: f' changes sign at r, an extremum; f^(k+1)(r) = k! u(r) decides
//   which (positive: f' goes from - to +, a minimum);
// - k even: f' keeps its sign, and f'' has the odd multiplicity k - 1, so
//   f'' always changes sign: every root of f' of even multiplicity is a
//   saddle point.
// Likewise a root of f of multiplicity m >= 2 is a root of f' of
// multiplicity m - 1 and of f'' of multiplicity m - 2. Hence:
// - the roots of f carry m, and criticalOrder m - 1;
// - the roots of f' that are not roots of f are the roots of
//   H = f' / gcd(f, f'), with their full multiplicity k in f';
// - the roots of f'' that are not roots of f' are the roots of
//   K = f'' / gcd(f', f''), with their full multiplicity j; they are
//   inflection points when j is odd, and no point at all when j is even,
//   unless they are simple roots of f (the only roots of f that f' lacks).
// So the only sets that can share roots are the simple roots of f and the
// odd-multiplicity factors of K; their gcd splits off as zeros that are
// also inflection points.
#include "exact/point_sets.h"

#include <flint/fmpz_poly_factor.h>

namespace {

// Calls add(factor, exponent) for each squarefree factor of p.
template <typename Add>
void forEachSquarefreeFactor(const fmpz_poly_t p, Add add) {
  if (fmpz_poly_degree(p) < 1) return;
  fmpz_poly_factor_t factors;
  fmpz_poly_factor_init(factors);
  fmpz_poly_factor_squarefree(factors, p);
  for (slong i = 0; i < factors->num; ++i) {
    if (fmpz_poly_degree(factors->p + i) >= 1)
      add(factors->p + i, static_cast<int>(factors->exp[i]));
  }
  fmpz_poly_factor_clear(factors);
}

// p divided by gcd(p, d): the roots of p that d lacks, with their
// multiplicity in p.
void withoutRootsOf(fmpz_poly_t result, const fmpz_poly_t p, const fmpz_poly_t d) {
  IntPoly common;
  fmpz_poly_gcd(common.v, p, d);
  fmpz_poly_div(result, p, common.v);
}

PointSet setOf(const fmpz_poly_t q, int multiplicity, int criticalOrder, bool inflection) {
  PointSet s;
  fmpz_poly_set(s.q.v, q);
  s.multiplicity = multiplicity;
  s.criticalOrder = criticalOrder;
  s.inflection = inflection;
  return s;
}

// Splits the roots that the inflection set shares with the simple zeros off
// both, as zeros that are also inflection points.
void splitSimpleZeros(std::vector<PointSet>& sets, PointSet& inflections) {
  for (size_t i = 0, n = sets.size(); i < n; ++i) {
    if (sets[i].multiplicity != 1) continue;
    IntPoly common;
    fmpz_poly_gcd(common.v, sets[i].q.v, inflections.q.v);
    if (fmpz_poly_degree(common.v) < 1) continue;
    fmpz_poly_div(sets[i].q.v, sets[i].q.v, common.v);
    fmpz_poly_div(inflections.q.v, inflections.q.v, common.v);
    sets.push_back(setOf(common.v, 1, 0, true));
  }
}

}  // namespace

std::vector<PointSet> pointSetsOf(const fmpz_poly_t f) {
  std::vector<PointSet> sets;
  forEachSquarefreeFactor(
      f, [&](const fmpz_poly_t g, int m) { sets.push_back(setOf(g, m, m - 1, false)); });

  IntPoly f1, f2, rest;
  fmpz_poly_derivative(f1.v, f);
  fmpz_poly_derivative(f2.v, f1.v);
  withoutRootsOf(rest.v, f1.v, f);
  forEachSquarefreeFactor(
      rest.v, [&](const fmpz_poly_t h, int k) { sets.push_back(setOf(h, 0, k, false)); });

  if (fmpz_poly_is_zero(f2.v)) return sets;
  withoutRootsOf(rest.v, f2.v, f1.v);
  std::vector<PointSet> inflections;
  forEachSquarefreeFactor(rest.v, [&](const fmpz_poly_t k, int j) {
    if (j % 2 == 1) inflections.push_back(setOf(k, 0, 0, true));
  });
  for (PointSet& s : inflections) {
    splitSimpleZeros(sets, s);
    sets.push_back(std::move(s));
  }

  std::erase_if(sets, [](const PointSet& s) { return fmpz_poly_degree(s.q.v) < 1; });
  return sets;
}
