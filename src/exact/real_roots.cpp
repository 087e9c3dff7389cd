// Real roots of a squarefree integer polynomial.
#include "exact/real_roots.h"

#include <acb.h>
#include <arb_fmpz_poly.h>

#include <cmath>

#include "exact/descartes.h"
#include "exact/dyadic_rounding.h"

namespace {

// Relative accuracy asked of the root finder: a little more than a double,
// so that most roots round at once.
constexpr slong ISOLATION_PRECISION = 80;

// Descartes' rule may bisect this often (plus as often per degree) before
// the isolation turns to Arb: deep bisection means roots of very different
// sizes or very close together, which the balls handle better.
constexpr long DESCARTES_BUDGET = 200;
constexpr long DESCARTES_BUDGET_PER_DEGREE = 20;

int signOf(const fmpz_t v) {
  return fmpz_sgn(v);
}

// Narrows r at t, which lies strictly between r.low and r.high.
void splitAt(RootEnclosure& r, const fmpz_poly_t q, const arf_t t) {
  int s = signAt(q, t);
  if (s == 0) {
    arf_set(r.low.v, t);
    arf_set(r.high.v, t);
    r.signLow = 0;
  } else if (s == r.signLow) {
    arf_set(r.low.v, t);
  } else {
    arf_set(r.high.v, t);
  }
}

// Turns a closed interval [low, high] that holds exactly one root of q into
// an enclosure: an end that is a root makes the root exact.
RootEnclosure enclosureOfClosed(const fmpz_poly_t q, const arf_t low, const arf_t high) {
  RootEnclosure r;
  arf_set(r.low.v, low);
  arf_set(r.high.v, high);
  if (arf_equal(low, high)) return r;
  r.signLow = signAt(q, low);
  if (r.signLow == 0) {
    arf_set(r.high.v, low);
  } else if (signAt(q, high) == 0) {
    arf_set(r.low.v, high);
    r.signLow = 0;
  }
  return r;
}

// Turns an open interval (low, high) that holds exactly one root of q into
// an enclosure; either end may be another root of q. Just inside such an
// end q has the sign of q' there (low end) or the opposite one (high end),
// as every root of q is simple; bisection moves the end off the root.
RootEnclosure enclosureOfOpen(const fmpz_poly_t q, const arf_t low, const arf_t high) {
  RootEnclosure r;
  arf_set(r.low.v, low);
  arf_set(r.high.v, high);
  int signLow = signAt(q, low);
  int signHigh = signAt(q, high);
  int insideLow = signLow;
  if (signLow == 0) {
    IntPoly derivative;
    fmpz_poly_derivative(derivative.v, q);
    insideLow = signAt(derivative.v, low);
  }
  Dyadic middle;
  while (signLow == 0 || signHigh == 0) {
    arf_add(middle.v, r.low.v, r.high.v, ARF_PREC_EXACT, ARF_RND_DOWN);
    arf_mul_2exp_si(middle.v, middle.v, -1);
    int s = signAt(q, middle.v);
    if (s == 0) {
      arf_set(r.low.v, middle.v);
      arf_set(r.high.v, middle.v);
      return r;
    }
    if (s == insideLow) {
      arf_set(r.low.v, middle.v);
      signLow = insideLow = s;
    } else {
      arf_set(r.high.v, middle.v);
      signHigh = s;
    }
  }
  r.signLow = signLow;
  return r;
}

// Every real root of p by Arb's certified complex root finder: slower than
// Descartes' rule on ordinary polynomials, but its floating-point balls do
// not mind roots of wildly different sizes.
// REQUIRES: p squarefree, p(0) != 0.
std::vector<RootEnclosure> isolateByBalls(const fmpz_poly_t p, const fmpz_poly_t q) {
  std::vector<RootEnclosure> roots;
  slong n = fmpz_poly_degree(p);
  Dyadic low, high, zero;
  acb_ptr found = _acb_vec_init(n);
  arb_fmpz_poly_complex_roots(found, p, 0, ISOLATION_PRECISION);
  // Real roots come first, ascending, with an imaginary part of exactly 0.
  for (slong i = 0; i < n && arb_is_zero(acb_imagref(found + i)); ++i) {
    arb_get_interval_arf(low.v, high.v, acb_realref(found + i), ARF_PREC_EXACT);
    RootEnclosure r = enclosureOfClosed(p, low.v, high.v);
    if (!isExact(r) && arf_sgn(r.low.v) < 0 && arf_sgn(r.high.v) > 0) splitAt(r, p, zero.v);
    roots.push_back(isExact(r) ? std::move(r) : enclosureOfOpen(q, r.low.v, r.high.v));
  }
  _acb_vec_clear(found, n);
  return roots;
}

// The roots of p as enclosures for q, which is p or x p: no end of an
// enclosure is a root of q.
std::vector<RootEnclosure> isolateNonZeroRoots(const fmpz_poly_t p, const fmpz_poly_t q) {
  std::vector<IsolatingInterval> intervals;
  long budget = DESCARTES_BUDGET_PER_DEGREE * fmpz_poly_degree(p) + DESCARTES_BUDGET;
  if (!isolateByDescartes(p, budget, intervals)) return isolateByBalls(p, q);
  std::vector<RootEnclosure> roots;
  for (const IsolatingInterval& i : intervals) {
    roots.push_back(i.exact ? enclosureOfClosed(q, i.low.v, i.high.v)
                            : enclosureOfOpen(q, i.low.v, i.high.v));
  }
  return roots;
}

}  // namespace

bool isExact(const RootEnclosure& r) {
  return arf_equal(r.low.v, r.high.v);
}

int signAt(const fmpz_poly_t q, const arf_t t) {
  slong n = fmpz_poly_degree(q);
  if (n < 0) return 0;
  if (arf_is_zero(t)) return signOf(q->coeffs);
  BigInt m, e;
  arf_get_fmpz_2exp(m.v, e.v, t);  // t = m * 2^e
  BigInt sum;
  if (fmpz_sgn(e.v) >= 0) {
    fmpz_mul_2exp(m.v, m.v, fmpz_get_ui(e.v));
    fmpz_poly_evaluate_fmpz(sum.v, q, m.v);
    return signOf(sum.v);
  }
  // 2^(s n) q(m / 2^s) = sum of q_i m^i 2^(s (n - i)), an integer with the
  // sign of q(t); Horner's scheme on it.
  ulong s = static_cast<ulong>(-fmpz_get_si(e.v));
  BigInt term;
  fmpz_set(sum.v, q->coeffs + n);
  for (slong i = n - 1; i >= 0; --i) {
    fmpz_mul(sum.v, sum.v, m.v);
    fmpz_mul_2exp(term.v, q->coeffs + i, s * static_cast<ulong>(n - i));
    fmpz_add(sum.v, sum.v, term.v);
  }
  return signOf(sum.v);
}

std::vector<RootEnclosure> isolateRealRoots(const fmpz_poly_t q) {
  // Both isolations want no root at 0; a squarefree q has it at most once.
  IntPoly p;
  bool rootAtZero = fmpz_is_zero(q->coeffs);
  fmpz_poly_shift_right(p.v, q, rootAtZero ? 1 : 0);
  std::vector<RootEnclosure> roots;
  if (fmpz_poly_degree(p.v) >= 1) roots = isolateNonZeroRoots(p.v, q);
  if (rootAtZero) {
    Dyadic zero;
    size_t at = 0;
    while (at < roots.size() && arf_sgn(roots[at].low.v) < 0)
      ++at;
    roots.insert(roots.begin() + static_cast<std::ptrdiff_t>(at),
                 enclosureOfClosed(q, zero.v, zero.v));
  }
  return roots;
}

void bisect(RootEnclosure& r, const fmpz_poly_t q) {
  if (isExact(r)) return;
  Dyadic middle;
  arf_add(middle.v, r.low.v, r.high.v, ARF_PREC_EXACT, ARF_RND_DOWN);
  arf_mul_2exp_si(middle.v, middle.v, -1);
  splitAt(r, q, middle.v);
}

int compareRoot(RootEnclosure& r, const fmpz_poly_t q, const arf_t t) {
  if (!isExact(r) && arf_cmp(r.low.v, t) < 0 && arf_cmp(t, r.high.v) < 0) splitAt(r, q, t);
  if (isExact(r)) return arf_cmp(r.low.v, t);
  return arf_cmp(t, r.low.v) <= 0 ? 1 : -1;
}

double roundRoot(RootEnclosure& r, const fmpz_poly_t q) {
  Dyadic middle, tie;
  for (;;) {
    if (isExact(r)) return roundDyadic(r.low.v, Rounding::NEAREST);
    arf_add(middle.v, r.low.v, r.high.v, ARF_PREC_EXACT, ARF_RND_DOWN);
    arf_mul_2exp_si(middle.v, middle.v, -1);
    double x = roundDyadic(middle.v, Rounding::NEAREST);
    if (!std::isfinite(x)) {
      splitAt(r, q, middle.v);
      continue;
    }
    // Split at a bound of x's rounding set that lies inside the enclosure;
    // when none does, the root lies strictly inside that set.
    roundingLow(tie.v, x);
    if (arf_cmp(tie.v, r.low.v) > 0) {
      splitAt(r, q, tie.v);
      continue;
    }
    roundingHigh(tie.v, x);
    if (arf_cmp(tie.v, r.high.v) < 0) {
      splitAt(r, q, tie.v);
      continue;
    }
    return x;
  }
}
