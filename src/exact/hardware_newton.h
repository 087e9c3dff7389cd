// A first estimate of a root in hardware floating point: Newton's iteration
// in doubles, then in pairs of doubles (about 106 bits). The estimate is no
// proof of anything; it only chooses where the exact signs look
// (root_refinement), and a wrong one costs time, never correctness.
#pragma once

#include "exact/flint_values.h"
#include "exact/hardware_sign.h"

// x and log2 of a radius around it that the estimate expects to hold the
// root: the larger of the radius asked for and the rounding noise of the
// evaluation; q'(x) and q''(x) / (2 q'(x)) as hardware numbers give them,
// for a further step.
struct RootEstimate {
  Dyadic x;
  slong radiusExponent = 0;
  Dyadic slope;
  double bendOverSlope = 0;
};

// Estimates the root of q (its coefficients converted once) between low
// and high, where q has the sign signLow at low, aiming at a radius of
// 2^-bits of the root's magnitude.
// False when hardware numbers cannot tell: the ends or the values lie
// outside the range of doubles, or the iteration does not settle.
// REQUIRES: q has degree at least 1, low < high, signLow is -1 or 1.
bool estimateRootInDoubles(const HardwareCoefficients& q, const arf_t low, const arf_t high,
                           int signLow, slong bits, RootEstimate& estimate);
