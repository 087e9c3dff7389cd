// Certified analysis: the special points of a polynomial in an interval.
#include "exact/exact_analysis.h"

#include <algorithm>
#include <cmath>

#include "exact/descartes.h"
#include "exact/dyadic_rounding.h"
#include "exact/exact_input.h"
#include "exact/point_sets.h"
#include "exact/real_roots.h"
#include "exact/root_refinement.h"
#include "exact/root_values.h"

namespace {

// The bits of a root that its rounding to a double needs, with a margin
// that leaves few roots straddling a rounding boundary.
constexpr slong DOUBLE_BITS = 64;

// A root inside the interval, still to be described.
struct Candidate {
  const PointSet* set;
  const SignPolynomial* q;  // the set's q
  RootEnclosure root;
  ExactPoint point;
};

// f, f', f'', ... as far as the classification asks for them.
struct IntegerDerivatives {
  std::vector<IntPoly> d;
  const fmpz_poly_struct* order(size_t k) {
    while (d.size() <= k) {
      IntPoly next;
      fmpz_poly_derivative(next.v, d.back().v);
      d.push_back(std::move(next));
    }
    return d[k].v;
  }
};

bool isInside(RootEnclosure& r, const SignPolynomial& q,
              const std::optional<RationalInterval>& in) {
  if (!in) return true;
  return compareRootWithRational(r, q, in->lower.v) >= 0 &&
         compareRootWithRational(r, q, in->upper.v) <= 0;
}

bool isEmpty(const std::optional<RationalInterval>& in) {
  return in && fmpq_cmp(in->upper.v, in->lower.v) < 0;
}

// The labels of the candidate's point; 0 when its extremum cannot be told apart.
uint32_t labelsOf(Candidate& c, IntegerDerivatives& f) {
  const PointSet& s = *c.set;
  uint32_t labels = 0;
  if (s.multiplicity > 0) labels |= LABEL_ZERO;
  if (s.inflection) labels |= LABEL_INFLECTION;
  int k = s.criticalOrder;
  // A saddle point is an inflection point with a horizontal tangent: f''
  // changes sign there (point_sets.cpp), so it carries both labels.
  if (k > 0 && k % 2 == 0) labels |= LABEL_SADDLE | LABEL_INFLECTION;
  if (k % 2 == 1) {
    // The first derivative that is not 0 at r is f^(k+1).
    int sign = signAtRoot(f.order(static_cast<size_t>(k) + 1), c.root, *c.q);
    if (sign == 0) return 0;
    labels |= sign > 0 ? LABEL_MINIMUM : LABEL_MAXIMUM;
  }
  return labels;
}

// Neighbouring doubles around the root, or the root itself when x is it.
void encloseInDoubles(Candidate& c) {
  Dyadic at;
  double x = c.point.x;
  arf_set_d(at.v, x);
  int side = compareRoot(c.root, *c.q, at.v);
  c.point.xLow = side > 0 ? x : side < 0 ? std::nextafter(x, -INFINITY) : x;
  c.point.xHigh = side < 0 ? x : side > 0 ? std::nextafter(x, INFINITY) : x;
}

// Whether the point could be described: false when its root lies too close
// to another one or to a rounding boundary.
bool describe(Candidate& c, IntegerDerivatives& f, const fmpz_t denominator) {
  const SignPolynomial& q = *c.q;
  // Enough bits for a double in one go; what the steps below still need,
  // they narrow themselves, and they report what cannot be done.
  refineRoot(c.root, q, DOUBLE_BITS);
  c.point.labels = labelsOf(c, f);
  c.point.multiplicity = c.set->multiplicity;
  c.point.x = roundRoot(c.root, q);
  c.point.y = c.set->multiplicity > 0 ? 0.0 : valueAtRoot(f.order(0), denominator, c.root, q);
  if (c.point.labels == 0 || std::isnan(c.point.x) || std::isnan(c.point.y)) return false;
  encloseInDoubles(c);
  return true;
}

// Ascending by the exact roots: enclosures are narrowed until no two meet.
// False when two of them cannot be narrowed that far.
bool sortByRoot(std::vector<Candidate>& candidates) {
  auto byLow = [](const Candidate& a, const Candidate& b) {
    return arf_cmp(a.root.low.v, b.root.low.v) < 0;
  };
  for (bool met = true; met;) {
    std::sort(candidates.begin(), candidates.end(), byLow);
    met = false;
    for (size_t i = 0; i + 1 < candidates.size(); ++i) {
      Candidate& a = candidates[i];
      Candidate& b = candidates[i + 1];
      if (arf_cmp(a.root.high.v, b.root.low.v) < 0) continue;
      // Both are tried: an exact root leaves the other to narrow.
      bool narrowedA = narrowFurther(a.root, *a.q);
      bool narrowedB = narrowFurther(b.root, *b.q);
      if (!narrowedA && !narrowedB) return false;
      met = true;
    }
  }
  return true;
}

// Why the isolation of q's roots failed: roots beyond MAX_ENCLOSURE_BITS,
// or the budget spent, on close roots, on roots over too wide a range, or
// on neither.
ExactStatus isolationRefusal(const IsolationBudget& budget, const fmpz_poly_t q) {
  if (budget.limbAdditions >= 0) return EXACT_TOO_CLOSE;
  if (budget.closestBits > CLOSE_ROOT_BITS) return EXACT_TOO_COSTLY_CLOSE;
  return rootSpreadBits(q) > WIDE_ROOT_BITS ? EXACT_TOO_COSTLY_WIDE : EXACT_TOO_COSTLY;
}

// The analysis without points, keeping what it was given.
ExactAnalysis refused(ExactAnalysis& result, ExactStatus status) {
  result.status = status;
  result.points.clear();
  result.outside = 0;
  return std::move(result);
}

}  // namespace

ExactAnalysis analyseExactly(const RationalPoly& typed,
                             const std::optional<RationalInterval>& interval,
                             int64_t isolationWork) {
  ExactAnalysis result;
  result.polynomial = typed;
  result.interval = interval;
  IntegerDerivatives f;
  f.d.emplace_back();
  BigInt denominator;
  scaleToIntegers(typed, f.d[0].v, denominator.v);
  slong degree = fmpz_poly_degree(f.d[0].v);
  if (degree < 0) return refused(result, EXACT_ZERO_POLYNOMIAL);
  if (degree > MAX_EXACT_DEGREE) return refused(result, EXACT_TOO_LARGE);
  if (degree < 1) return result;

  const bool empty = isEmpty(interval);
  const std::vector<PointSet> sets = pointSetsOf(f.d[0].v);
  std::vector<SignPolynomial> signs;
  for (const PointSet& s : sets)
    signs.push_back(signPolynomialOf(s.q.v));
  std::vector<Candidate> candidates;
  std::vector<RootEnclosure> roots;
  IsolationBudget budget{isolationWork};
  for (size_t i = 0; i < sets.size(); ++i) {
    if (!isolateRealRoots(sets[i].q.v, budget, roots))
      return refused(result, isolationRefusal(budget, sets[i].q.v));
    for (RootEnclosure& r : roots) {
      if (empty || !isInside(r, signs[i], interval)) {
        ++result.outside;
        continue;
      }
      candidates.push_back(Candidate{&sets[i], &signs[i], std::move(r), ExactPoint{}});
    }
  }
  for (Candidate& c : candidates) {
    if (!describe(c, f, denominator.v)) return refused(result, EXACT_TOO_CLOSE);
  }
  if (!sortByRoot(candidates)) return refused(result, EXACT_TOO_CLOSE);
  for (const Candidate& c : candidates)
    result.points.push_back(c.point);
  return result;
}

ExactAnalysis analyseExactly(const Polynomial& p, double lower, double upper,
                             int64_t isolationWork) {
  return analyseExactly(rationalPolynomialOf(p), rationalIntervalOf(lower, upper), isolationWork);
}
