// Values of integer polynomials at a root known by its enclosure.
#include "exact/root_values.h"

#include <arb_fmpz_poly.h>

#include <cmath>

#include "exact/dyadic_rounding.h"

namespace {

constexpr slong START_PRECISION = 64;
// Each round that does not decide halves the enclosure this often and
// doubles the working precision.
constexpr int BISECTIONS_PER_ROUND = 8;

// A ball that holds g(root) * 2^scale.
void evaluateOver(arb_t result, const fmpz_poly_t g, slong scale, const RootEnclosure& root,
                  slong precision) {
  Ball at;
  arb_set_interval_arf(at.v, root.low.v, root.high.v, precision);
  arb_fmpz_poly_evaluate_arb(result, g, at.v, precision);
  arb_mul_2exp_si(result, result, scale);
}

void narrow(RootEnclosure& root, const fmpz_poly_t q) {
  for (int i = 0; i < BISECTIONS_PER_ROUND; ++i)
    bisect(root, q);
}

// Whether g(root) * 2^scale is exactly t: then the root of q is also a root
// of 2^k (g 2^scale - t) for an exponent k that makes it integral.
bool valueIs(const arf_t t, const fmpz_poly_t g, slong scale, RootEnclosure& root,
             const fmpz_poly_t q) {
  BigInt m, e;
  arf_get_fmpz_2exp(m.v, e.v, t);  // t = m * 2^e, so g(root) = m * 2^(e - scale)
  slong shift = fmpz_get_si(e.v) - scale;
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
  fmpz_poly_gcd(common.v, shifted.v, q);
  if (fmpz_poly_degree(common.v) < 1) return false;
  // common divides q, so it has at most the one root of q inside the
  // enclosure, and no root at its ends.
  if (isExact(root)) return signAt(common.v, root.low.v) == 0;
  return signAt(common.v, root.low.v) != signAt(common.v, root.high.v);
}

}  // namespace

int signAtRoot(const fmpz_poly_t g, RootEnclosure& root, const fmpz_poly_t q) {
  Ball value;
  for (slong precision = START_PRECISION;; precision *= 2) {
    evaluateOver(value.v, g, 0, root, precision);
    if (arb_is_positive(value.v)) return 1;
    if (arb_is_negative(value.v)) return -1;
    if (isExact(root) && arb_is_exact(value.v)) return 0;  // g is 0 there after all
    narrow(root, q);
  }
}

double valueAtRoot(const fmpz_poly_t g, slong scale, RootEnclosure& root, const fmpz_poly_t q) {
  Ball value;
  Dyadic low, high, tie, checkedTie;
  bool checked = false;
  for (slong precision = START_PRECISION;; precision *= 2) {
    evaluateOver(value.v, g, scale, root, precision);
    arb_get_interval_arf(low.v, high.v, value.v, ARF_PREC_EXACT);
    double below = roundDyadic(low.v, Rounding::NEAREST);
    double above = roundDyadic(high.v, Rounding::NEAREST);
    if (below == above) return below;
    // A value exactly halfway between two doubles keeps straddling that
    // point however small the enclosure becomes: recognise it exactly.
    if (std::isfinite(below) && std::nextafter(below, INFINITY) == above) {
      roundingHigh(tie.v, below);
      if (!checked || !arf_equal(tie.v, checkedTie.v)) {
        if (valueIs(tie.v, g, scale, root, q)) return roundDyadic(tie.v, Rounding::NEAREST);
        arf_set(checkedTie.v, tie.v);
        checked = true;
      }
    }
    narrow(root, q);
  }
}
