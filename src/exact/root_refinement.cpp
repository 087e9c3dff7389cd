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

#include <arb_poly.h>

#include <algorithm>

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

// How many leading bits of the root r fixes: log2 of the larger magnitude
// of its ends over its width, rounded as canNarrow measures it.
slong enclosureBits(const RootEnclosure& r) {
  Dyadic width;
  arf_sub(width.v, r.high.v, r.low.v, ARF_PREC_EXACT, ARF_RND_DOWN);
  const arf_struct* far = arf_cmpabs(r.low.v, r.high.v) > 0 ? r.low.v : r.high.v;
  return arf_abs_bound_lt_2exp_si(far) - arf_abs_bound_lt_2exp_si(width.v);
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

// Newton's iteration from the middle of r, on q with its coefficients
// rounded to `precision` bits, kept inside r: a step that would leave r goes
// to r's middle instead. The balls are certain, so wherever the value's
// sign is certain, x becomes an end of r. The iteration starts at a word's
// precision and doubles it, up to `precision`, wherever rounding noise
// hides the sign. True when it settles strictly inside r on an x that is
// not 0, or when r becomes narrow enough on the way; false when the
// precision runs out or the steps do.
bool estimateRoot(arf_t x, RootEnclosure& r, const fmpz_poly_t q, slong bits, slong precision) {
  BallPoly rounded;
  arb_poly_set_fmpz_poly(rounded.v, q, precision);
  Ball at, value, slope, step;
  middleOf(x, r);
  slong working = std::min<slong>(FIRST_NEWTON_PRECISION, precision);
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
    // x needs no more bits than the working precision resolves.
    if (finite) arf_sub(x, x, arb_midref(step.v), working, ARF_RND_NEAR);
    if (!finite || !strictlyInside(x, r)) middleOf(x, r);
  }
  return false;
}

// Narrows r to [x - e, x + e] (within r) when the exact signs at both ends
// show the root inside, e being 2^-(bits + GUARD_BITS) of x's magnitude,
// and returns true; otherwise narrows r by what the signs show.
bool proposalHolds(RootEnclosure& r, const fmpz_poly_t q, arf_t x, slong bits) {
  const slong exponent = arf_abs_bound_lt_2exp_si(x) - bits - GUARD_BITS;
  arf_set_round(x, x, bits + GUARD_BITS + ESTIMATE_EXTRA_BITS, ARF_RND_NEAR);
  Dyadic e, end;
  arf_set_si_2exp_si(e.v, 1, exponent);
  arf_sub(end.v, x, e.v, ARF_PREC_EXACT, ARF_RND_DOWN);
  const int aboveLow = compareRoot(r, q, end.v);
  if (aboveLow <= 0) return aboveLow == 0;
  arf_add(end.v, x, e.v, ARF_PREC_EXACT, ARF_RND_DOWN);
  return compareRoot(r, q, end.v) <= 0;
}

}  // namespace

bool refineRoot(RootEnclosure& r, const fmpz_poly_t q, slong bits) {
  const slong target = std::min<slong>(bits, MAX_ENCLOSURE_BITS);
  // Where an estimate fails, bisection runs 1, 2, 4, ... steps before the
  // next one, so that failing estimates cost at most a factor log over
  // bisection alone.
  long bisections = 1;
  slong precision = 2 * target + 64;
  const slong maxPrecision = MAX_PRECISION_FACTOR * precision;
  Dyadic x;
  while (!narrowEnough(r, target)) {
    // A proposal that holds is narrow enough; the last test only keeps the
    // loop from spinning should rounding ever make one a little too wide.
    if (estimateRoot(x.v, r, q, target, precision) &&
        (narrowEnough(r, target) || proposalHolds(r, q, x.v, target)) && narrowEnough(r, target))
      continue;
    for (long i = 0; i < bisections && bisect(r, q); ++i) {
    }
    bisections *= 2;
    precision = std::min(2 * precision, maxPrecision);
  }
  return isExact(r) || bits <= MAX_ENCLOSURE_BITS;
}

bool narrowFurther(RootEnclosure& r, const fmpz_poly_t q) {
  if (!canNarrow(r)) return false;
  refineRoot(r, q, std::max<slong>(64, 2 * enclosureBits(r)));
  return true;
}
