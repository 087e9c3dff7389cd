// Values of integer polynomials at a root known by its enclosure.
#include "exact/root_values.h"

#include <arb_fmpz_poly.h>

#include <algorithm>
#include <cmath>

#include "exact/dyadic_rounding.h"
#include "exact/root_refinement.h"

namespace {

// Each round that does not decide doubles the bits that the enclosure fixes
// and the working precision, up to the precision at which ball arithmetic
// over the enclosure is exact.
constexpr slong START_PRECISION = 128;

// A ball that holds g(root), divided by denominator when one is given: the
// mean value form g(m) + g'(X) (X - m) over the enclosure X with middle m.
// Horner's scheme over X itself would count X's width once per power, far
// more than g changes across it.
void evaluateOver(arb_t result, const fmpz_poly_t g, const fmpz* denominator,
                  const RootEnclosure& root, slong precision) {
  Dyadic middle;
  middleOf(middle.v, root);
  Ball at;
  arb_set_arf(at.v, middle.v);
  arb_fmpz_poly_evaluate_arb(result, g, at.v, precision);
  if (!isExact(root)) {
    IntPoly derivative;
    fmpz_poly_derivative(derivative.v, g);
    Ball slope, offset;
    arb_set_interval_arf(at.v, root.low.v, root.high.v, precision);
    arb_fmpz_poly_evaluate_arb(slope.v, derivative.v, at.v, precision);
    arb_sub_arf(offset.v, at.v, middle.v, precision);
    arb_addmul(result, slope.v, offset.v, precision);
  }
  if (denominator != nullptr && !fmpz_is_one(denominator))
    arb_div_fmpz(result, result, denominator, precision);
}

// Beyond the precision at which g over the enclosure's midpoint comes out
// exactly, only narrowing helps: doubling on regardless runs the precision
// into millions of bits on clustered roots. A quotient by a denominator
// that is no power of two is never exact; the denominator's bits on top
// leave it far closer than any rounding bound that it does not meet.
slong nextPrecision(slong precision, const fmpz_poly_t g, slong denominatorBits,
                    const RootEnclosure& root) {
  Dyadic middle;
  middleOf(middle.v, root);
  const slong exact = exactPrecision(g, middle.v) + 2 * denominatorBits;
  return std::max(START_PRECISION, std::min(2 * precision, exact));
}

// Narrows the enclosure and raises the precision for the next round; false
// when neither can change any more, so that no round would decide more.
bool nextRound(slong& precision, const fmpz_poly_t g, slong denominatorBits, RootEnclosure& root,
               const SignPolynomial& q) {
  bool narrowed = narrowFurther(root, q);
  slong next = nextPrecision(precision, g, denominatorBits, root);
  if (!narrowed && next <= precision) return false;
  precision = next;
  return true;
}

// Whether g(root) / denominator is exactly t: then the root of q is also a
// root of 2^k (g - t denominator) for an exponent k that makes it integral.
bool valueIs(const arf_t t, const fmpz_poly_t g, const fmpz_t denominator, RootEnclosure& root,
             const SignPolynomial& q) {
  BigInt m, e;
  arf_get_fmpz_2exp(m.v, e.v, t);  // t = m * 2^e, so g(root) = m * denominator * 2^e
  fmpz_mul(m.v, m.v, denominator);
  slong shift = fmpz_get_si(e.v);
  IntPoly shifted;
  fmpz_poly_set(shifted.v, g);
  if (shift >= 0) {
    fmpz_mul_2exp(m.v, m.v, static_cast<ulong>(shift));
  } else {
    fmpz_poly_scalar_mul_2exp(shifted.v, shifted.v, static_cast<ulong>(-shift));
  }
  BigInt constant;
  fmpz_poly_get_coeff_fmpz(constant.v, shifted.v, 0);
  fmpz_sub(constant.v, constant.v, m.v);
  fmpz_poly_set_coeff_fmpz(shifted.v, 0, constant.v);

  IntPoly common;
  fmpz_poly_gcd(common.v, shifted.v, q.exact);
  if (fmpz_poly_degree(common.v) < 1) return false;
  // common divides q, so it has at most the one root of q inside the
  // enclosure, and no root at its ends.
  const SignPolynomial signs = signPolynomialOf(common.v);
  if (isExact(root)) return signAt(signs, root.low.v) == 0;
  return signAt(signs, root.low.v) != signAt(signs, root.high.v);
}

}  // namespace

int signAtRoot(const fmpz_poly_t g, RootEnclosure& root, const SignPolynomial& q) {
  Ball value;
  slong precision = START_PRECISION;
  do {
    evaluateOver(value.v, g, nullptr, root, precision);
    if (arb_is_positive(value.v)) return 1;
    if (arb_is_negative(value.v)) return -1;
  } while (nextRound(precision, g, 0, root, q));
  return 0;
}

double valueAtRoot(const fmpz_poly_t g, const fmpz_t denominator, RootEnclosure& root,
                   const SignPolynomial& q) {
  Ball value;
  Dyadic low, high, tie, checkedTie;
  bool checked = false;
  slong precision = START_PRECISION;
  const slong denominatorBits = static_cast<slong>(fmpz_bits(denominator));
  do {
    evaluateOver(value.v, g, denominator, root, precision);
    arb_get_interval_arf(low.v, high.v, value.v, ARF_PREC_EXACT);
    double below = roundDyadic(low.v, Rounding::NEAREST);
    double above = roundDyadic(high.v, Rounding::NEAREST);
    if (below == above) return below;
    // A value exactly halfway between two doubles keeps straddling that
    // point however small the enclosure becomes: recognise it exactly.
    if (std::isfinite(below) && std::nextafter(below, INFINITY) == above) {
      roundingHigh(tie.v, below);
      if (!checked || !arf_equal(tie.v, checkedTie.v)) {
        if (valueIs(tie.v, g, denominator, root, q)) return roundDyadic(tie.v, Rounding::NEAREST);
        arf_set(checkedTie.v, tie.v);
        checked = true;
      }
    }
  } while (nextRound(precision, g, denominatorBits, root, q));
  return NAN;
}
