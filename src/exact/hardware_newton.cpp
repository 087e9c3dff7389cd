// A first estimate of a root in hardware floating point.
//
// The noise of Horner's scheme in pairs of doubles is about 2n 2^-104 of
// the sum of |q_i| |x|^i; beyond that no iteration sharpens the estimate,
// so the radius the estimate reports is at least a multiple of that noise
// over |q'(x)|.
#include "exact/hardware_newton.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

#include "exact/double_double.h"

namespace {

// Horner's scheme keeps its numbers below 2^RESCALE_BITS times a power of
// two that it counts apart: at degree 1000 the powers of x alone would
// leave the range of doubles. Newton's step and the noise are ratios, in
// which the power cancels.
constexpr int RESCALE_BITS = 400;

double highPart(double x) {
  return x;
}
double highPart(DoubleDouble x) {
  return x.hi;
}

// x 2^e, exactly while no part leaves the normal range.
double timesPowerOfTwo(double x, int e) {
  return std::ldexp(x, e);
}
DoubleDouble timesPowerOfTwo(DoubleDouble x, int e) {
  return {std::ldexp(x.hi, e), std::ldexp(x.lo, e)};
}

// A coefficient as a Number: the pair itself, or its high part.
template <typename Number>
Number coefficientAs(DoubleDouble c) {
  if constexpr (std::is_same_v<Number, double>) {
    return c.hi;
  } else {
    return c;
  }
}

// q(x), q'(x) and, when asked for, q''(x) / 2 by Horner's scheme in Number
// (doubles or pairs of doubles), and the sum of |q_i| |x|^i that bounds the
// size of their rounding noise, all times 2^-scale.
template <typename Number>
struct HornerValues {
  Number value{};
  Number slope{};
  Number bend{};
  double magnitude = 0;
  int scale = 0;
};

template <typename Number>
HornerValues<Number> evaluate(const std::vector<DoubleDouble>& c, Number x, bool withBend) {
  HornerValues<Number> v;
  v.value = coefficientAs<Number>(c.back());
  v.magnitude = std::fabs(highPart(v.value));
  const double size = std::fabs(highPart(x));
  for (size_t i = c.size() - 1; i-- > 0;) {
    const Number a = coefficientAs<Number>(v.scale == 0 ? c[i] : timesPowerOfTwo(c[i], -v.scale));
    if (withBend) v.bend = v.bend * x + v.slope;
    v.slope = v.slope * x + v.value;
    v.value = v.value * x + a;
    v.magnitude = v.magnitude * size + std::fabs(highPart(a));
    if (v.magnitude > 0x1p400) {
      v.value = timesPowerOfTwo(v.value, -RESCALE_BITS);
      v.slope = timesPowerOfTwo(v.slope, -RESCALE_BITS);
      v.bend = timesPowerOfTwo(v.bend, -RESCALE_BITS);
      v.magnitude = std::ldexp(v.magnitude, -RESCALE_BITS);
      v.scale += RESCALE_BITS;
    }
  }
  return v;
}

// Whether a double is a usable end or estimate: finite, and 0 or far
// from both ends of the double range, so that the powers up to the
// degree in Horner's scheme rarely leave it.
bool inRange(double x) {
  constexpr double LOW = 0x1p-500, HIGH = 0x1p500;
  return x == 0 || (std::fabs(x) >= LOW && std::fabs(x) <= HIGH);
}

// Whether a < b for pairs.
bool below(DoubleDouble a, DoubleDouble b) {
  return a.hi < b.hi || (a.hi == b.hi && a.lo < b.lo);
}

// Whether a < x < b for pairs.
bool strictlyBetween(DoubleDouble x, DoubleDouble a, DoubleDouble b) {
  return below(a, x) && below(x, b);
}

// Newton's iteration in doubles from the middle of [a, b], kept inside it
// (and a and b moved to what it found):
// the computed sign of q moves one end, and a step that leaves the
// interval or does not halve the step before bisects instead (from far
// away, Newton's steps on a polynomial of degree n cover only about 1/n of
// the distance). Its signs may be wrong near the root, which only makes
// the estimate worse. True when the step falls below 2^-48 of x or the
// value into the rounding noise: from there on only wider numbers help.
constexpr int MAX_DOUBLE_STEPS = 100;
bool newtonInDoubles(const std::vector<DoubleDouble>& c, double& a, double& b, int signLow,
                     double& x) {
  const double noiseFactor = static_cast<double>(4 * c.size()) * 0x1p-53;
  x = a / 2 + b / 2;
  // As in rtsafe (Numerical Recipes): a Newton step must be below half the
  // step before the last one, so that a bisection leaves room for it.
  double lastStep = b - a, stepBefore = b - a;
  for (int i = 0; i < MAX_DOUBLE_STEPS; ++i) {
    const HornerValues<double> v = evaluate(c, x, false);
    const double value = v.value, slope = v.slope, magnitude = v.magnitude;
    if (!std::isfinite(value) || !std::isfinite(slope) || !std::isfinite(magnitude)) return false;
    // Within the noise the computed sign may be wrong: it moves no end.
    if (std::fabs(value) <= noiseFactor * magnitude) return true;
    ((value > 0) == (signLow > 0) ? a : b) = x;
    double next = x - value / slope;
    if (!(next > a && next < b) || !(std::fabs(next - x) < stepBefore / 2)) next = a / 2 + b / 2;
    const double step = std::fabs(next - x);
    stepBefore = lastStep;
    lastStep = step;
    x = next;
    if (step <= 0x1p-48 * std::fabs(x)) return true;
    if (!(a < x && x < b)) return false;  // a and b are neighbours
  }
  return false;
}

}  // namespace

bool estimateRootInDoubles(const HardwareCoefficients& q, const arf_t lowEnd, const arf_t highEnd,
                           int signLow, slong bits, RootEstimate& estimate) {
  const double low = arf_get_d(lowEnd, ARF_RND_NEAR), high = arf_get_d(highEnd, ARF_RND_NEAR);
  if (!inRange(low) || !inRange(high) || !(low < high)) return false;
  const double width = high - low;
  const std::vector<DoubleDouble>& c = q.pairs;
  double start = 0, lowStart = low, highStart = high;
  if (!newtonInDoubles(c, lowStart, highStart, signLow, start) || start == 0) return false;
  // Pairs of doubles, kept inside [a, b] as in doubles: each Newton step
  // doubles the bits right once it is close enough.
  constexpr int MAX_PAIR_STEPS = 20;
  // The radius reaches twice as far as signInPairs (hardware_sign.h) can
  // be unsure, so that the signs at its ends are decided in hardware too.
  const double noiseFactor = static_cast<double>(64 * c.size()) * 0x1p-106;
  DoubleDouble x{start, 0}, a{lowStart, 0}, b{highStart, 0};
  double lastStep = highStart - lowStart, stepBefore = lastStep;
  for (int i = 0; i < MAX_PAIR_STEPS; ++i) {
    const HornerValues<DoubleDouble> v = evaluate(c, x, false);
    const DoubleDouble value = v.value, slope = v.slope;
    const double magnitude = v.magnitude;
    if (!std::isfinite(value.hi) || !std::isfinite(slope.hi) || !std::isfinite(magnitude) ||
        slope.hi == 0)
      return false;
    const double radius = std::max(std::ldexp(std::fabs(x.hi), -static_cast<int>(bits)),
                                   noiseFactor * magnitude / std::fabs(slope.hi));
    // Noise as wide as the interval: pairs of doubles cannot help.
    if (!(radius < width / 4)) return false;
    if (std::fabs(value.hi) > noiseFactor * magnitude)
      ((value.hi > 0) == (signLow > 0) ? a : b) = x;
    const double step = (value.hi + value.lo) / slope.hi;
    const DoubleDouble next = x + DoubleDouble{-step, 0};
    // A step within the noise settles the estimate; the bracket's ends,
    // moved by signs near the noise, no longer constrain it.
    const bool settles = std::fabs(step) <= radius / 8;
    stepBefore = lastStep;
    if (!settles && (!strictlyBetween(next, a, b) || !(std::fabs(step) < stepBefore / 2))) {
      if (!below(a, b)) return false;
      const DoubleDouble middle =
          DoubleDouble{a.hi / 2, a.lo / 2} + DoubleDouble{b.hi / 2, b.lo / 2};
      lastStep = std::fabs(middle.hi - x.hi);
      x = middle;
      continue;
    }
    x = next;
    lastStep = std::fabs(step);
    if (!settles) continue;
    if (!strictlyBetween(x, {low, 0}, {high, 0}) || x.hi == 0 || !(radius > 0)) return false;
    arf_set_d(estimate.x.v, x.hi);
    Dyadic lowPart;
    arf_set_d(lowPart.v, x.lo);
    arf_add(estimate.x.v, estimate.x.v, lowPart.v, ARF_PREC_EXACT, ARF_RND_DOWN);
    estimate.radiusExponent = std::ilogb(radius) + 1;
    // q' undoes both powers of two; the bend enters as a ratio.
    arf_set_d(estimate.slope.v, slope.hi);
    arf_mul_2exp_si(estimate.slope.v, estimate.slope.v, v.scale + q.excessBits);
    const HornerValues<double> inDoubles = evaluate(c, x.hi, true);
    estimate.bendOverSlope = inDoubles.bend / inDoubles.slope;
    return std::isfinite(estimate.bendOverSlope);
  }
  return false;
}
