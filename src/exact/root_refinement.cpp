// Quick narrowing of root enclosures.
//
// Why a proposal is safe to take. The estimate x comes from approximate
// arithmetic and may be wrong in any way; it only chooses where to look.
// The enclosure moves to [x - e, x + e] only after the exact signs of q at
// both ends show the root between them (compareRoot), so every enclosure
// keeps its invariant: the only root of q inside, no root at an end, the
// sign at the low end known. A proposal the signs reject still narrows by
// what they show.
#include "exact/root_refinement.h"

#include <arb_fmpz_poly.h>
#include <arb_poly.h>

#include <algorithm>
#include <cmath>

#include "exact/hardware_newton.h"

namespace {

// A proposal is 2^GUARD_BITS times narrower than asked, so that a root an
// estimate misses only by its last settled step still lies inside.
constexpr slong GUARD_BITS = 4;
// The estimate keeps this many bits beyond the proposal's width: its ends
// stay short binary fractions.
constexpr slong ESTIMATE_EXTRA_BITS = 16;
// Newton's iteration converges quadratically near a simple root; from an
// isolating interval's middle it may first need some linear steps.
constexpr int MAX_NEWTON_STEPS = 40;
// Beyond this factor over the bits asked for, a higher precision does not
// help the iteration any more: it does not settle because it started too far.
constexpr slong MAX_PRECISION_FACTOR = 8;
// The iteration's first precision (two words: most cancellation fits).
constexpr slong FIRST_NEWTON_PRECISION = 128;

// log2 of a power of two above r's width.
slong widthExponent(const RootEnclosure& r) {
  Dyadic width;
  arf_sub(width.v, r.high.v, r.low.v, ARF_PREC_EXACT, ARF_RND_DOWN);
  return arf_abs_bound_lt_2exp_si(width.v);
}

// How many leading bits of the root r fixes: log2 of the larger magnitude
// of its ends over its width, rounded as canNarrow measures it.
slong enclosureBits(const RootEnclosure& r) {
  const arf_struct* far = arf_cmpabs(r.low.v, r.high.v) > 0 ? r.low.v : r.high.v;
  return arf_abs_bound_lt_2exp_si(far) - widthExponent(r);
}

bool narrowEnough(const RootEnclosure& r, slong bits) {
  return isExact(r) || enclosureBits(r) >= bits;
}

// Whether the estimate settled: the last step, noise included, is below
// 2^-GUARD_BITS of the proposal's half-width 2^exponent.
bool settled(const arb_t step, slong exponent) {
  Dyadic bound;
  arb_get_abs_ubound_arf(bound.v, step, MAG_BITS);
  return arf_is_zero(bound.v) || arf_abs_bound_lt_2exp_si(bound.v) <= exponent - GUARD_BITS;
}

// Whether x lies strictly inside r and is not 0.
bool strictlyInside(const arf_t x, const RootEnclosure& r) {
  return arf_cmp(r.low.v, x) < 0 && arf_cmp(x, r.high.v) < 0 && !arf_is_zero(x);
}

// Newton's iteration from x where it lies strictly inside r, else from
// the middle of r, on q with its coefficients rounded to `precision` bits,
// kept inside r: a step that would leave r goes to r's middle instead. The
// balls are certain, so wherever the value's sign is certain, x becomes an
// end of r. The iteration starts at the working precision and doubles it,
// up to `precision`, wherever rounding noise hides the sign; the caller
// keeps it for the next call. True when it settles strictly inside r on
// an x that is not 0, or when r becomes narrow enough on the way; false
// when the precision runs out or the steps do.
bool estimateRoot(arf_t x, RootEnclosure& r, const SignPolynomial& q, slong bits, slong precision,
                  slong& working) {
  BallPoly rounded;
  arb_poly_set_fmpz_poly(rounded.v, q.exact, precision);
  Ball at, value, slope, step;
  if (!strictlyInside(x, r)) middleOf(x, r);
  working = std::min(working, precision);
  slong lastStep = WORD_MAX, stepBefore = WORD_MAX;
  for (int i = 0; i < MAX_NEWTON_STEPS; ++i) {
    arb_set_arf(at.v, x);
    arb_poly_evaluate2(value.v, slope.v, rounded.v, at.v, working);
    const int sign = arb_is_positive(value.v) ? 1 : arb_is_negative(value.v) ? -1 : 0;
    if (sign != 0) {
      arf_set(sign == r.signLow ? r.low.v : r.high.v, x);
      if (narrowEnough(r, bits)) return true;
    }
    arb_div(step.v, value.v, slope.v, working);
    const bool finite = arb_is_finite(step.v);
    if (finite && settled(step.v, arf_abs_bound_lt_2exp_si(x) - bits - GUARD_BITS)) {
      arf_sub(x, x, arb_midref(step.v), precision, ARF_RND_NEAR);
      return strictlyInside(x, r);
    }
    if (sign == 0) {
      if (working >= precision) return false;
      working = std::min(2 * working, precision);
      continue;
    }
    // x needs no more bits than the working precision resolves. A step
    // that does not halve the one before the last creeps (as from far away
    // on a polynomial of high degree, by about 1/n of the distance a step;
    // rtsafe's rule in Numerical Recipes): the middle of r, which the sign
    // just narrowed, gains more.
    const slong size = finite ? arf_abs_bound_lt_2exp_si(arb_midref(step.v)) : WORD_MAX;
    const bool creeps = size >= stepBefore;
    stepBefore = lastStep;
    lastStep = creeps ? widthExponent(r) : size;
    if (finite && !creeps) arf_sub(x, x, arb_midref(step.v), working, ARF_RND_NEAR);
    if (!finite || creeps || !strictlyInside(x, r)) middleOf(x, r);
  }
  return false;
}

// Narrows r to [x - e, x + e] (within r) when the exact signs at both ends
// show the root inside, e being 2^exponent, and returns true; otherwise
// narrows r by what the signs show.
bool proposalHolds(RootEnclosure& r, const SignPolynomial& q, arf_t x, slong exponent) {
  const slong digits = arf_abs_bound_lt_2exp_si(x) - exponent + ESTIMATE_EXTRA_BITS;
  arf_set_round(x, x, std::max<slong>(digits, 2), ARF_RND_NEAR);
  Dyadic e, end;
  arf_set_si_2exp_si(e.v, 1, exponent);
  arf_sub(end.v, x, e.v, ARF_PREC_EXACT, ARF_RND_DOWN);
  const int aboveLow = compareRoot(r, q, end.v);
  if (aboveLow <= 0) return aboveLow == 0;
  arf_add(end.v, x, e.v, ARF_PREC_EXACT, ARF_RND_DOWN);
  return compareRoot(r, q, end.v) <= 0;
}

// One Newton step from the estimate of hardware numbers, with q(x) in
// balls and the slope and bend of the hardware: from within d of the root
// it lands within about |bend / slope| d^2, plus d times the slope's
// relative error, plus the ball's radius over the slope. The proposal
// reaches four times that far.
void stepInBalls(RootEnclosure& r, const SignPolynomial& q, const RootEstimate& estimate,
                 slong bits) {
  constexpr double SLOPE_ERROR = 0x1p-40;
  const slong precision = bits + 64;
  Ball at, value;
  arb_set_arf(at.v, estimate.x.v);
  arb_fmpz_poly_evaluate_arb(value.v, q.exact, at.v, precision);
  if (!arb_is_finite(value.v)) return;
  Dyadic step, x, noise;
  arf_div(step.v, arb_midref(value.v), estimate.slope.v, precision, ARF_RND_NEAR);
  arf_sub(x.v, estimate.x.v, step.v, precision, ARF_RND_NEAR);
  arf_set_mag(noise.v, arb_radref(value.v));
  arf_div(noise.v, noise.v, estimate.slope.v, MAG_BITS, ARF_RND_UP);
  const double d = std::ldexp(1.0, static_cast<int>(estimate.radiusExponent));
  const double reach = 4 * (std::fabs(estimate.bendOverSlope) * d * d + SLOPE_ERROR * d +
                            std::fabs(arf_get_d(noise.v, ARF_RND_UP)));
  if (!std::isfinite(reach) || !strictlyInside(x.v, r)) return;
  const slong wanted = arf_abs_bound_lt_2exp_si(x.v) - bits - GUARD_BITS;
  proposalHolds(r, q, x.v, reach > 0 ? std::max<slong>(std::ilogb(reach) + 1, wanted) : wanted);
}

// The estimate of hardware numbers, where they can make one, as the first
// proposal, and one step in balls from it where that is not narrow
// enough yet: most roots need no iteration in balls after them. Sets
// start to the estimate, or to 0 when there is none.
void narrowInHardware(RootEnclosure& r, const SignPolynomial& q, slong bits, arf_t start) {
  arf_zero(start);
  RootEstimate estimate;
  if (!estimateRootInDoubles(q.hardware, r.low.v, r.high.v, r.signLow, bits + GUARD_BITS,
                             estimate) ||
      !strictlyInside(estimate.x.v, r))
    return;
  arf_set(start, estimate.x.v);
  Dyadic x = estimate.x;
  if (!proposalHolds(r, q, x.v, estimate.radiusExponent) || narrowEnough(r, bits)) return;
  stepInBalls(r, q, estimate, bits);
}

}  // namespace

bool refineRoot(RootEnclosure& r, const SignPolynomial& q, slong bits) {
  const slong target = std::min<slong>(bits, MAX_ENCLOSURE_BITS);
  // Where an estimate fails, bisection runs 1, 2, 4, ... steps before the
  // next one, so that failing estimates cost at most a factor log over
  // bisection alone.
  long bisections = 1;
  slong precision = 2 * target + 64;
  const slong maxPrecision = MAX_PRECISION_FACTOR * precision;
  // The iteration in balls starts from the hardware's estimate, and at
  // the working precision that the last round needed.
  Dyadic x;
  slong working = FIRST_NEWTON_PRECISION;
  if (!narrowEnough(r, target)) narrowInHardware(r, q, target, x.v);
  while (!narrowEnough(r, target)) {
    // A proposal that holds is narrow enough; the last test only keeps the
    // loop from spinning should rounding ever make one a little too wide.
    if (estimateRoot(x.v, r, q, target, precision, working) &&
        (narrowEnough(r, target) ||
         proposalHolds(r, q, x.v, arf_abs_bound_lt_2exp_si(x.v) - target - GUARD_BITS)) &&
        narrowEnough(r, target))
      continue;
    for (long i = 0; i < bisections && bisect(r, q); ++i) {
    }
    bisections *= 2;
    precision = std::min(2 * precision, maxPrecision);
  }
  return isExact(r) || bits <= MAX_ENCLOSURE_BITS;
}

bool narrowFurther(RootEnclosure& r, const SignPolynomial& q) {
  if (!canNarrow(r)) return false;
  refineRoot(r, q, std::max<slong>(64, 2 * enclosureBits(r)));
  return true;
}
