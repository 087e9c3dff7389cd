// The program's extended-precision real, `Extended`: a 64-bit significand
// with every operation rounded to nearest (ties to even), the x87 format.
// Where long double is that format (x86 and x86-64) it is long double and
// the hardware computes; elsewhere, and in builds with
// POLYVISTA_SOFT_EXTENDED, it is the integer model SoftExtended, which gives
// the same bits. The functions below work on either; code that uses
// Extended names no long double and no <cmath> function on it.
#pragma once

#include <cfloat>
#include <cmath>

#include "platform/soft_extended.h"

#if !defined(POLYVISTA_SOFT_EXTENDED) && \
    !(LDBL_MANT_DIG == 64 && (defined(__x86_64__) || defined(__i386__)))
#define POLYVISTA_SOFT_EXTENDED 1
#endif

#ifdef POLYVISTA_SOFT_EXTENDED

using Extended = SoftExtended;

inline Extended extendedAbs(Extended a) {
  return softAbs(a);
}
inline Extended extendedFloor(Extended a) {
  return softFloor(a);
}
// Nearest whole number, ties to even.
inline Extended extendedNearbyInt(Extended a) {
  return softNearbyInt(a);
}
inline Extended extendedLdexp(Extended a, int n) {
  return softLdexp(a, n);
}
// 2^v within a few units of the last place (the callers use it for guesses
// only).
inline Extended extendedExp2(double v) {
  if (!(std::fabs(v) < 40000.0)) {
    if (v != v) return Extended(v);
    return v > 0.0 ? Extended(INFINITY) : Extended(0.0);
  }
  double whole = std::floor(v);
  return softLdexp(Extended(std::exp2(v - whole)), static_cast<int>(whole));
}

#else

#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the hardware extended type needs long double with a 64-bit significand (x87)");

using Extended = long double;

inline Extended extendedAbs(Extended a) {
  return std::fabs(a);
}
inline Extended extendedFloor(Extended a) {
  return std::floor(a);
}
inline Extended extendedNearbyInt(Extended a) {
  return std::nearbyint(a);
}
inline Extended extendedLdexp(Extended a, int n) {
  return std::ldexp(a, n);
}
inline Extended extendedExp2(double v) {
  return std::exp2(static_cast<long double>(v));
}

#endif

// std::min and std::max on Extended: b only when the comparison says so.
inline Extended extendedMin(Extended a, Extended b) {
  return b < a ? b : a;
}
inline Extended extendedMax(Extended a, Extended b) {
  return a < b ? b : a;
}
// The larger of the two; a NaN only when both are NaN.
inline Extended extendedFmax(Extended a, Extended b) {
  if (a != a) return b;
  if (b != b) return a;
  return a < b ? b : a;
}
