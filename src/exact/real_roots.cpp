// Real roots of a squarefree integer polynomial.
#include "exact/real_roots.h"

#include <arb_fmpz_poly.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "exact/descartes.h"
#include "exact/dyadic_rounding.h"
#include "exact/hardware_sign.h"

namespace {

// The first precision at which signAt tries balls.
constexpr slong FIRST_SIGN_PRECISION = 128;

int signOf(const fmpz_t v) {
  return fmpz_sgn(v);
}

// Narrows r at t, which lies strictly between r.low and r.high.
void splitAt(RootEnclosure& r, const SignPolynomial& q, const arf_t t) {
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
RootEnclosure enclosureOfClosed(const SignPolynomial& q, const arf_t low, const arf_t high) {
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
// the enclosure r; either end may be another root of q. Just inside such an
// end q has the sign of q' there (low end) or the opposite one (high end),
// as every root of q is simple; bisection moves the end off the root.
// Returns false when the two roots lie too close together for that.
bool enclosureOfOpen(const SignPolynomial& q, const arf_t low, const arf_t high, RootEnclosure& r) {
  arf_set(r.low.v, low);
  arf_set(r.high.v, high);
  int signLow = signAt(q, low);
  int signHigh = signAt(q, high);
  int insideLow = signLow;
  if (signLow == 0) {
    IntPoly derivative;
    fmpz_poly_derivative(derivative.v, q.exact);
    insideLow = signAt(signPolynomialOf(derivative.v), low);
  }
  Dyadic middle;
  while (signLow == 0 || signHigh == 0) {
    if (!canNarrow(r)) return false;
    middleOf(middle.v, r);
    int s = signAt(q, middle.v);
    if (s == 0) {
      arf_set(r.low.v, middle.v);
      arf_set(r.high.v, middle.v);
      r.signLow = 0;
      return true;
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
  return true;
}

// Appends the roots of p to roots as enclosures for q, which is p or x p:
// no end of an enclosure is a root of q.
bool isolateNonZeroRoots(const fmpz_poly_t p, const SignPolynomial& q, IsolationBudget& budget,
                         std::vector<RootEnclosure>& roots) {
  std::vector<IsolatingInterval> intervals;
  if (!isolateByDescartes(p, MAX_ENCLOSURE_BITS, budget, intervals)) return false;
  for (const IsolatingInterval& i : intervals) {
    if (i.exact) {
      roots.push_back(enclosureOfClosed(q, i.low.v, i.high.v));
      continue;
    }
    RootEnclosure r;
    if (!enclosureOfOpen(q, i.low.v, i.high.v, r)) return false;
    roots.push_back(std::move(r));
  }
  return true;
}

}  // namespace

bool isExact(const RootEnclosure& r) {
  return arf_equal(r.low.v, r.high.v);
}

void middleOf(arf_t result, const RootEnclosure& r) {
  arf_add(result, r.low.v, r.high.v, ARF_PREC_EXACT, ARF_RND_DOWN);
  arf_mul_2exp_si(result, result, -1);
}

bool canNarrow(const RootEnclosure& r) {
  if (isExact(r)) return false;
  Dyadic width;
  arf_sub(width.v, r.high.v, r.low.v, ARF_PREC_EXACT, ARF_RND_DOWN);
  const arf_struct* far = arf_cmpabs(r.low.v, r.high.v) > 0 ? r.low.v : r.high.v;
  return arf_abs_bound_lt_2exp_si(width.v) > arf_abs_bound_lt_2exp_si(far) - MAX_ENCLOSURE_BITS;
}

slong exactPrecision(const fmpz_poly_t q, const arf_t t) {
  // With t = M 2^E, 2^(n |E|) q(t) is an integer below
  // 2^(bits(q) + n (bits(M) + |E|) + bits(n + 1)).
  BigInt m, e;
  arf_get_fmpz_2exp(m.v, e.v, t);
  slong perPower = static_cast<slong>(fmpz_bits(m.v)) + std::abs(fmpz_get_si(e.v));
  slong n = std::max<slong>(fmpz_poly_degree(q), 0);
  return std::abs(fmpz_poly_max_bits(q)) + n * perPower + FLINT_BIT_COUNT(n + 1) + 64;
}

SignPolynomial signPolynomialOf(const fmpz_poly_t q) {
  return SignPolynomial{q, hardwareCoefficientsOf(q)};
}

int signAt(const SignPolynomial& polynomial, const arf_t t) {
  const fmpz_poly_struct* q = polynomial.exact;
  slong n = fmpz_poly_degree(q);
  if (n < 0) return 0;
  if (arf_is_zero(t)) return signOf(q->coeffs);
  // Hardware numbers decide most signs away from a root.
  if (const int quick = signInDoubles(polynomial.hardware, t); quick != 0) return quick;
  if (const int quick = signInPairs(polynomial.hardware, t); quick != 0) return quick;
  // Balls decide at a fraction of the exact cost unless t is very close to
  // a root of q; the exact sum below settles the rest.
  slong exact = exactPrecision(q, t);
  Ball point, value;
  arb_set_arf(point.v, t);
  for (slong precision = FIRST_SIGN_PRECISION; precision < exact; precision *= 2) {
    arb_fmpz_poly_evaluate_arb(value.v, q, point.v, precision);
    if (arb_is_positive(value.v)) return 1;
    if (arb_is_negative(value.v)) return -1;
  }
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

bool isolateRealRoots(const fmpz_poly_t q, IsolationBudget& budget,
                      std::vector<RootEnclosure>& roots) {
  // Both isolations want no root at 0; a squarefree q has it at most once.
  IntPoly p;
  bool rootAtZero = fmpz_is_zero(q->coeffs);
  fmpz_poly_shift_right(p.v, q, rootAtZero ? 1 : 0);
  roots.clear();
  const SignPolynomial signs = signPolynomialOf(q);
  if (fmpz_poly_degree(p.v) >= 1 && !isolateNonZeroRoots(p.v, signs, budget, roots)) return false;
  if (rootAtZero) {
    Dyadic zero;
    size_t at = 0;
    while (at < roots.size() && arf_sgn(roots[at].low.v) < 0)
      ++at;
    roots.insert(roots.begin() + static_cast<std::ptrdiff_t>(at),
                 enclosureOfClosed(signs, zero.v, zero.v));
  }
  return true;
}

bool bisect(RootEnclosure& r, const SignPolynomial& q) {
  if (!canNarrow(r)) return false;
  Dyadic middle;
  middleOf(middle.v, r);
  splitAt(r, q, middle.v);
  return true;
}

int compareRoot(RootEnclosure& r, const SignPolynomial& q, const arf_t t) {
  if (!isExact(r) && arf_cmp(r.low.v, t) < 0 && arf_cmp(t, r.high.v) < 0) splitAt(r, q, t);
  if (isExact(r)) return arf_cmp(r.low.v, t);
  return arf_cmp(t, r.low.v) <= 0 ? 1 : -1;
}

int compareRootWithRational(RootEnclosure& r, const SignPolynomial& q, const fmpq_t t) {
  const fmpz* denominator = fmpq_denref(t);
  const slong twos = static_cast<slong>(fmpz_val2(denominator));
  if (static_cast<slong>(fmpz_bits(denominator)) == twos + 1) {
    Dyadic at;
    arf_set_fmpz(at.v, fmpq_numref(t));
    arf_mul_2exp_si(at.v, at.v, -twos);
    return compareRoot(r, q, at.v);
  }
  // t is no binary fraction, so it is neither end of r.
  Rational end;
  arf_get_fmpq(end.v, r.low.v);
  if (isExact(r)) return fmpq_cmp(end.v, t) < 0 ? -1 : 1;
  if (fmpq_cmp(t, end.v) < 0) return 1;
  arf_get_fmpq(end.v, r.high.v);
  if (fmpq_cmp(t, end.v) > 0) return -1;
  // The only root of q in (low, high) lies on t's side where q's sign
  // differs from its sign at t.
  Rational value;
  fmpz_poly_evaluate_fmpq(value.v, q.exact, t);
  const int s = fmpq_sgn(value.v);
  if (s == 0) return 0;
  return s == r.signLow ? 1 : -1;
}

double roundRoot(RootEnclosure& r, const SignPolynomial& q) {
  Dyadic middle, tie;
  for (;;) {
    if (isExact(r)) return roundDyadic(r.low.v, Rounding::NEAREST);
    if (!canNarrow(r)) return NAN;
    middleOf(middle.v, r);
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
