// Exact forms of the special points.
//
// Each point is a root of one polynomial that its labels name: a zero of f,
// an extremum or saddle point (not a zero) of f', an inflection point (not
// a zero, not critical) of f''. Over the rationals, the points of each kind
// are exactly the real roots of a product of irreducible factors:
//   zeros:       every factor of f;
//   critical:    the factors of f' that do not divide f;
//   inflections: the factors of odd exponent in f'' that divide neither f
//                nor f' (f'' changes sign only at those).
// Each point is known by doubles around it. Points of a kind whose
// enclosures meet form a cluster; each one's root lies in the cluster's
// span, and they ascend in list order. When the kind's factors have no
// more roots in the span than the cluster has points, the k-th point is
// the k-th of those roots. Only roots of factors of degree 1 and 2 are
// placed exactly; the others need only be shown absent from the span.
// Otherwise the cluster keeps its decimals.
#include "exact/exact_forms.h"

#include <arb_fmpz_poly.h>
#include <flint/fmpz_factor.h>
#include <flint/fmpz_poly_factor.h>

#include <algorithm>
#include <cmath>

#include "exact/exact_decimal.h"
#include "exact/exact_form_text.h"
#include "exact/real_roots.h"
#include "exact/root_refinement.h"

namespace {

enum PointKind { KIND_ZERO = 0, KIND_CRITICAL = 1, KIND_INFLECTION = 2, KIND_COUNT = 3 };

PointKind kindOf(const ExactPoint& p) {
  if (p.labels & LABEL_ZERO) return KIND_ZERO;
  if (p.labels & (LABEL_MAXIMUM | LABEL_MINIMUM | LABEL_SADDLE)) return KIND_CRITICAL;
  return KIND_INFLECTION;
}

// Irreducible factors of positive leading coefficient, with exponents.
struct Factors {
  std::vector<IntPoly> factors;
  std::vector<slong> exponents;
};

Factors factorsOf(const fmpz_poly_t p) {
  Factors result;
  if (fmpz_poly_degree(p) < 1) return result;
  fmpz_poly_factor_t found;
  fmpz_poly_factor_init(found);
  fmpz_poly_factor(found, p);
  for (slong i = 0; i < found->num; ++i) {
    IntPoly g;
    fmpz_poly_set(g.v, found->p + i);
    if (fmpz_sgn(fmpz_poly_lead(g.v)) < 0) fmpz_poly_neg(g.v, g.v);
    result.factors.push_back(std::move(g));
    result.exponents.push_back(found->exp[i]);
  }
  fmpz_poly_factor_clear(found);
  return result;
}

bool contains(const Factors& f, const fmpz_poly_t g) {
  return std::any_of(f.factors.begin(), f.factors.end(),
                     [&](const IntPoly& h) { return fmpz_poly_equal(h.v, g); });
}

// f, f', f'' as primitive integer polynomials, factored when first asked.
struct FactoredDerivatives {
  IntPoly d[KIND_COUNT];
  Factors factors[KIND_COUNT];
  bool factored[KIND_COUNT] = {false, false, false};

  const Factors& factorsOfOrder(int k) {
    if (!factored[k]) factors[k] = factorsOf(d[k].v);
    factored[k] = true;
    return factors[k];
  }
};

// The factors whose real roots are the points of one kind: those of degree
// 1 and 2, and the product of the others.
struct KindFactors {
  std::vector<IntPoly> low;
  IntPoly high;
};

KindFactors factorsOfKind(PointKind kind, FactoredDerivatives& f) {
  KindFactors result;
  fmpz_poly_one(result.high.v);
  const Factors& own = f.factorsOfOrder(kind);
  for (size_t i = 0; i < own.factors.size(); ++i) {
    const fmpz_poly_struct* g = own.factors[i].v;
    if (kind == KIND_INFLECTION && own.exponents[i] % 2 == 0) continue;
    bool elsewhere = false;
    for (int k = 0; k < kind && !elsewhere; ++k)
      elsewhere = contains(f.factorsOfOrder(k), g);
    if (elsewhere) continue;
    if (fmpz_poly_degree(g) <= 2) {
      result.low.push_back(own.factors[i]);
    } else {
      fmpz_poly_mul(result.high.v, result.high.v, g);
    }
  }
  return result;
}

// A real root of a factor of degree 1 or 2; of a quadratic factor, the
// smaller (index 0) or the larger root (index 1).
struct LowRoot {
  SignPolynomial factor;
  int index;
  RootEnclosure root;
};

// Ascending, with enclosures narrowed until no two meet; false when two of
// them cannot be narrowed that far.
bool separateAscending(std::vector<LowRoot>& roots) {
  auto byLow = [](const LowRoot& a, const LowRoot& b) {
    return arf_cmp(a.root.low.v, b.root.low.v) < 0;
  };
  for (bool met = true; met;) {
    std::sort(roots.begin(), roots.end(), byLow);
    met = false;
    for (size_t i = 0; i + 1 < roots.size(); ++i) {
      LowRoot& a = roots[i];
      LowRoot& b = roots[i + 1];
      if (arf_cmp(a.root.high.v, b.root.low.v) < 0) continue;
      bool narrowedA = narrowFurther(a.root, a.factor);
      bool narrowedB = narrowFurther(b.root, b.factor);
      if (!narrowedA && !narrowedB) return false;
      met = true;
    }
  }
  return true;
}

// Every real root of the factors, ascending; false when they cannot be
// told apart.
bool realRootsOf(const std::vector<IntPoly>& factors, std::vector<LowRoot>& roots) {
  std::vector<RootEnclosure> found;
  for (const IntPoly& g : factors) {
    IsolationBudget budget{MAX_ISOLATION_WORK};
    if (!isolateRealRoots(g.v, budget, found)) return false;
    for (size_t i = 0; i < found.size(); ++i)
      roots.push_back(LowRoot{signPolynomialOf(g.v), static_cast<int>(i), std::move(found[i])});
  }
  return separateAscending(roots);
}

// s := s * p^(e/2), d := d * p when e is odd.
void takePrimePower(fmpz_t s, fmpz_t d, const fmpz_t p, ulong e) {
  BigInt power;
  fmpz_pow_ui(power.v, p, e / 2);
  fmpz_mul(s, s, power.v);
  if (e % 2 == 1) fmpz_mul(d, d, p);
}

// rest := rest / p^e.
// REQUIRES: p^e divides rest.
void removePrimePower(fmpz_t rest, const fmpz_t p, ulong e) {
  BigInt power;
  fmpz_pow_ui(power.v, p, e);
  fmpz_divexact(rest, rest, power.v);
}

// D = s^2 d with d squarefree, for D > 0. After the small primes, a
// cofactor that is neither a square nor at most 64 bits long would have to
// be factored in full: false then. The bound is fixed, not the word size,
// so that every build gives the same forms.
bool splitSquare(const fmpz_t D, fmpz_t s, fmpz_t d) {
  constexpr ulong SMALL_PRIMES = 200;
  constexpr flint_bitcnt_t MAX_FACTORED_COFACTOR_BITS = 64;
  fmpz_one(s);
  fmpz_one(d);
  // Trial division lists only the primes it found, never the cofactor left
  // when it stops short: that is what they leave of D.
  BigInt cofactor, root;
  fmpz_set(cofactor.v, D);
  fmpz_factor_t found;
  fmpz_factor_init(found);
  bool complete = fmpz_factor_trial_range(found, D, 0, SMALL_PRIMES) != 0;
  for (slong i = 0; i < found->num; ++i) {
    takePrimePower(s, d, found->p + i, found->exp[i]);
    removePrimePower(cofactor.v, found->p + i, found->exp[i]);
  }
  fmpz_factor_clear(found);
  if (complete) return true;
  if (fmpz_is_square(cofactor.v)) {
    fmpz_sqrt(root.v, cofactor.v);
    fmpz_mul(s, s, root.v);
    return true;
  }
  if (fmpz_bits(cofactor.v) > MAX_FACTORED_COFACTOR_BITS) return false;
  fmpz_factor_t rest;
  fmpz_factor_init(rest);
  fmpz_factor(rest, cofactor.v);
  for (slong i = 0; i < rest->num; ++i)
    takePrimePower(s, d, rest->p + i, rest->exp[i]);
  fmpz_factor_clear(rest);
  return true;
}

// Whether s^2 d is D again. The split rests on the factoring's lists; a
// wrong one would print a wrong exact point, so it is multiplied back
// before any form is printed.
bool isSquareSplit(const fmpz_t D, const fmpz_t s, const fmpz_t d) {
  BigInt product;
  fmpz_mul(product.v, s, s);
  fmpz_mul(product.v, product.v, d);
  return fmpz_equal(product.v, D) != 0;
}

// The forms of the root of a linear factor a x + b.
PointForms linearForms(const fmpq_poly_t f, const fmpz_poly_t g, bool isZero) {
  Rational x, y;
  fmpz_neg(fmpq_numref(x.v), g->coeffs);
  fmpz_set(fmpq_denref(x.v), g->coeffs + 1);
  fmpq_canonicalise(x.v);
  if (!isZero) fmpq_poly_evaluate_fmpq(y.v, f, x.v);
  return PointForms{rationalText(x.v), rationalText(y.v), exactDecimalText(x.v),
                    exactDecimalText(y.v)};
}

// The forms of a root of a quadratic factor a x^2 + b x + c, a > 0:
// x = (-b -+ s sqrt(d)) / 2a for the smaller and the larger root, with
// s^2 d = b^2 - 4ac; and f(x) = r0 + r1 x, r1 x + r0 the remainder of f
// divided by the factor.
PointForms quadraticForms(const fmpq_poly_t f, const fmpz_poly_t g, int index, bool isZero) {
  const fmpz* c = g->coeffs;
  BigInt D, s, d, twiceA, minusB;
  fmpz_mul(D.v, c + 2, c);
  fmpz_mul_2exp(D.v, D.v, 2);
  fmpz_submul(D.v, c + 1, c + 1);
  fmpz_neg(D.v, D.v);
  if (!splitSquare(D.v, s.v, d.v) || !isSquareSplit(D.v, s.v, d.v)) return PointForms{};
  if (index == 0) fmpz_neg(s.v, s.v);
  fmpz_mul_ui(twiceA.v, c + 2, 2);
  fmpz_neg(minusB.v, c + 1);
  PointForms forms{quadraticText(minusB.v, s.v, twiceA.v, d.v), "0",
                   exactDecimalText(minusB.v, s.v, twiceA.v, d.v), "0"};
  if (isZero) return forms;

  RationalPoly divisor, remainder;
  fmpq_poly_set_fmpz_poly(divisor.v, g);
  fmpq_poly_rem(remainder.v, f, divisor.v);
  Rational r0, r1, u, v, part;
  fmpq_poly_get_coeff_fmpq(r0.v, remainder.v, 0);
  fmpq_poly_get_coeff_fmpq(r1.v, remainder.v, 1);
  // u + v sqrt(d) = r0 + r1 (-b + s sqrt(d)) / 2a.
  fmpq_set_fmpz_frac(part.v, minusB.v, twiceA.v);
  fmpq_mul(u.v, r1.v, part.v);
  fmpq_add(u.v, u.v, r0.v);
  fmpq_set_fmpz_frac(part.v, s.v, twiceA.v);
  fmpq_mul(v.v, r1.v, part.v);
  forms.y = quadraticText(u.v, v.v, d.v);
  forms.yDecimal = exactDecimalText(u.v, v.v, d.v);
  return forms;
}

PointForms formsOf(const fmpq_poly_t f, const LowRoot& r, bool isZero) {
  if (fmpz_poly_degree(r.factor.exact) == 1) return linearForms(f, r.factor.exact, isZero);
  return quadraticForms(f, r.factor.exact, r.index, isZero);
}

// Points of one kind whose enclosures meet, by index into the list, and
// the span [low, high] of their enclosures.
struct Cluster {
  std::vector<size_t> points;
  Dyadic low;
  Dyadic high;
};

std::vector<Cluster> clustersOf(const std::vector<ExactPoint>& points, PointKind kind) {
  std::vector<Cluster> clusters;
  double high = -INFINITY;
  for (size_t i = 0; i < points.size(); ++i) {
    const ExactPoint& p = points[i];
    if (kindOf(p) != kind || std::isnan(p.xLow) || std::isnan(p.xHigh)) continue;
    if (clusters.empty() || p.xLow > high) {
      clusters.emplace_back();
      arf_set_d(clusters.back().low.v, p.xLow);
    }
    high = std::max(high, p.xHigh);
    arf_set_d(clusters.back().high.v, high);
    clusters.back().points.push_back(i);
  }
  return clusters;
}

bool isInside(RootEnclosure& r, const SignPolynomial& q, const Cluster& c) {
  return compareRoot(r, q, c.low.v) >= 0 && compareRoot(r, q, c.high.v) <= 0;
}

// The roots inside the cluster's span, ascending.
std::vector<const LowRoot*> lowRootsInside(std::vector<LowRoot>& roots, const Cluster& c) {
  std::vector<const LowRoot*> inside;
  for (LowRoot& r : roots) {
    if (isInside(r.root, r.factor, c)) inside.push_back(&r);
  }
  return inside;
}

// The roots of the kind's factors of degree 3 and more, isolated only when
// a ball over a span does not already show that none lies in it.
struct HighRoots {
  SignPolynomial product;
  bool isolated = false;
  bool failed = false;
  std::vector<RootEnclosure> roots;
};

// Whether no root of the high factors lies in the cluster's span.
bool noHighRootInside(HighRoots& high, const Cluster& c) {
  constexpr slong BALL_PRECISION = 128;
  if (fmpz_poly_degree(high.product.exact) < 1) return true;
  Ball span, value;
  arb_set_interval_arf(span.v, c.low.v, c.high.v, BALL_PRECISION);
  arb_fmpz_poly_evaluate_arb(value.v, high.product.exact, span.v, BALL_PRECISION);
  if (!arb_contains_zero(value.v)) return true;
  if (!high.isolated) {
    IsolationBudget budget{MAX_ISOLATION_WORK};
    high.failed = !isolateRealRoots(high.product.exact, budget, high.roots);
    high.isolated = true;
  }
  if (high.failed) return false;
  return std::none_of(high.roots.begin(), high.roots.end(),
                      [&](RootEnclosure& r) { return isInside(r, high.product, c); });
}

void formsOfKind(const fmpq_poly_t f, const std::vector<ExactPoint>& points, PointKind kind,
                 FactoredDerivatives& d, std::vector<PointForms>& forms) {
  std::vector<Cluster> clusters = clustersOf(points, kind);
  if (clusters.empty()) return;
  KindFactors factors = factorsOfKind(kind, d);
  std::vector<LowRoot> roots;
  if (factors.low.empty() || !realRootsOf(factors.low, roots)) return;
  HighRoots high;
  high.product = signPolynomialOf(factors.high.v);
  for (Cluster& c : clusters) {
    std::vector<const LowRoot*> inside = lowRootsInside(roots, c);
    if (inside.empty() || inside.size() != c.points.size() || !noHighRootInside(high, c)) continue;
    for (size_t k = 0; k < inside.size(); ++k)
      forms[c.points[k]] = formsOf(f, *inside[k], kind == KIND_ZERO);
  }
}

}  // namespace

std::vector<PointForms> exactFormsOf(const fmpq_poly_t f, const std::vector<ExactPoint>& points) {
  std::vector<PointForms> forms(points.size());
  if (fmpq_poly_degree(f) < 1 || fmpq_poly_degree(f) > MAX_FACTORED_DEGREE) return forms;
  FactoredDerivatives d;
  fmpq_poly_get_numerator(d.d[0].v, f);
  fmpz_poly_primitive_part(d.d[0].v, d.d[0].v);
  for (int k = 1; k < KIND_COUNT; ++k) {
    fmpz_poly_derivative(d.d[k].v, d.d[k - 1].v);
    fmpz_poly_primitive_part(d.d[k].v, d.d[k].v);
  }
  for (int kind = 0; kind < KIND_COUNT; ++kind)
    formsOfKind(f, points, static_cast<PointKind>(kind), d, forms);
  return forms;
}
