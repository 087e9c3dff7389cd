// Newton's step towards a cluster of roots, and Descartes' bound in balls.
#include "exact/cluster_newton.h"

#include <arb_fmpz_poly.h>

#include <cstdlib>

namespace {

// Sets R to (1 + t)^n P(1 / (1 + t)): P's coefficients reversed to length
// n + 1, then shifted by 1.
void descartesPolynomial(arb_poly_t R, const arb_poly_t P, slong n, slong precision) {
  arb_poly_fit_length(R, n + 1);
  for (slong j = 0; j <= n; ++j) {
    if (j < arb_poly_length(P)) {
      arb_set(R->coeffs + n - j, P->coeffs + j);
    } else {
      arb_zero(R->coeffs + n - j);
    }
  }
  _arb_poly_set_length(R, n + 1);
  _arb_poly_normalise(R);
  Ball one;
  arb_one(one.v);
  arb_poly_taylor_shift_horner(R, R, one.v, precision);
}

}  // namespace

slong exactBallPrecision(const fmpz_poly_t top, const DyadicWindow& window) {
  // Every number on the way is a multiple of 2^(-2 k n) below
  // (n + 1)^2 2^(bits + 2 n) in absolute value.
  const slong n = fmpz_poly_degree(top);
  return std::abs(fmpz_poly_max_bits(top)) + 2 * n + 2 * window.k * n +
         2 * static_cast<slong>(FLINT_BIT_COUNT(n + 1)) + 64;
}

VariationBounds ballVariations(const fmpz_poly_t top, const DyadicWindow& window, slong precision,
                               BernsteinBounds& bounds) {
  const slong n = fmpz_poly_degree(top);
  BallPoly P, R;
  arb_poly_set_fmpz_poly(P.v, top, precision);
  if (!fmpz_is_zero(window.c.v)) {
    Ball origin;
    arb_set_fmpz(origin.v, window.c.v);
    arb_mul_2exp_si(origin.v, origin.v, -window.k);
    arb_poly_taylor_shift_divconquer(P.v, P.v, origin.v, precision);
  }
  // t stands for cells / 2^k of y.
  const slong perPower = (window.cells == 2 ? 1 : 0) - window.k;
  for (slong j = 1; j < arb_poly_length(P.v); ++j)
    arb_mul_2exp_si(P.v->coeffs + j, P.v->coeffs + j, j * perPower);
  descartesPolynomial(R.v, P.v, n, precision);
  bounds = bernsteinOfDescartesBalls(R.v, n);
  return signVariations(R.v);
}

bool newtonWindow(const fmpz_poly_t top, const fmpz_poly_t derivative, const DyadicWindow& window,
                  long count, slong bits, DyadicWindow& target) {
  const slong n = fmpz_poly_degree(top);
  // The step starts from the middle (2 c + cells) / 2^(k + 1) and lands, in
  // units of the target's halves 2^-level, at position.
  BigInt middle;
  fmpz_mul_2exp(middle.v, window.c.v, 1);
  fmpz_add_ui(middle.v, middle.v, static_cast<ulong>(window.cells));
  Ball x;
  arb_set_fmpz(x.v, middle.v);
  arb_mul_2exp_si(x.v, x.v, -(window.k + 1));
  const slong level = window.k + bits + 2 - window.cells;
  // top near count close roots is about their product, count times k bits
  // below its coefficients; the step wants bits more.
  slong precision = std::abs(fmpz_poly_max_bits(top)) + n + count * (window.k + 2) + bits + 64 +
                    static_cast<slong>(FLINT_BIT_COUNT(n + 1));
  Ball value, slope, position;
  for (int attempt = 0; attempt < 2; ++attempt, precision *= 2) {
    arb_fmpz_poly_evaluate_arb(value.v, top, x.v, precision);
    arb_fmpz_poly_evaluate_arb(slope.v, derivative, x.v, precision);
    arb_div(position.v, value.v, slope.v, precision);
    arb_mul_si(position.v, position.v, count, precision);
    arb_sub(position.v, x.v, position.v, precision);
    arb_mul_2exp_si(position.v, position.v, level);
    if (arb_is_finite(position.v) && mag_cmp_2exp_si(arb_radref(position.v), -2) <= 0) break;
    if (attempt == 1) return false;
  }
  // origin = round(position) - 1 puts position into the middle half of
  // origin .. origin + 2, kept inside the window.
  Dyadic shifted;
  arf_set_d(shifted.v, 0.5);
  arf_add(shifted.v, shifted.v, arb_midref(position.v), ARF_PREC_EXACT, ARF_RND_DOWN);
  BigInt origin, low, high;
  arf_get_fmpz(origin.v, shifted.v, ARF_RND_FLOOR);
  fmpz_sub_ui(origin.v, origin.v, 1);
  fmpz_mul_2exp(low.v, window.c.v, static_cast<ulong>(level - window.k));
  fmpz_add_ui(high.v, window.c.v, static_cast<ulong>(window.cells));
  fmpz_mul_2exp(high.v, high.v, static_cast<ulong>(level - window.k));
  fmpz_sub_ui(high.v, high.v, 2);
  // A step that leaves the window by more than half the target's width
  // does not point at a cluster inside it.
  BigInt reach;
  fmpz_sub_ui(reach.v, low.v, 1);
  if (fmpz_cmp(origin.v, reach.v) < 0) return false;
  fmpz_add_ui(reach.v, high.v, 1);
  if (fmpz_cmp(origin.v, reach.v) > 0) return false;
  if (fmpz_cmp(origin.v, low.v) < 0) fmpz_set(origin.v, low.v);
  if (fmpz_cmp(origin.v, high.v) > 0) fmpz_set(origin.v, high.v);
  if (fmpz_is_even(origin.v)) {
    fmpz_fdiv_q_2exp(target.c.v, origin.v, 1);
    target.k = level - 1;
    target.cells = 1;
  } else {
    fmpz_set(target.c.v, origin.v);
    target.k = level;
    target.cells = 2;
  }
  return true;
}
