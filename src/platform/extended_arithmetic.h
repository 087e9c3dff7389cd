// Extended-precision arithmetic at the places where the program stores a
// result. Each product, sum or quotient is formed with a 64-bit significand
// (the x87 extended format) and then rounded once to double. The point
// search compares such results exactly and the evaluator hands them on, so
// the places of rounding are part of the program's behaviour and are spelled
// out here instead of being left to compiler flags.
#pragma once

#include "platform/extended.h"

#ifdef POLYVISTA_SOFT_EXTENDED

#include "platform/soft_extended_lanes.h"

// x*r + c with both operations in extended precision, rounded to double.
inline double extendedMulAdd(double x, double r, double c) {
  return softMulAddToDouble(x, r, c);
}
inline double extendedAdd(double a, double b) {
  return softAddToDouble(a, b);
}
inline double extendedSub(double a, double b) {
  return softSubToDouble(a, b);
}
inline double extendedMul(double a, double b) {
  return softMulToDouble(a, b);
}
inline double extendedDiv(double a, double b) {
  return softDivToDouble(a, b);
}

// How many lanes of extendedMulAddLanes one step takes at once.
constexpr int EXTENDED_LANES_AT_ONCE = 2;

// The positions of N Horner chains, prepared once for all their steps:
// the software type keeps each split into halves for its products.
template <int N>
using ExtendedLanes = SoftLanes<N>;

// r[k] = x[k] * r[k] + c for first <= k < first + n, each as
// extendedMulAdd: independent steps of Horner chains with the same
// coefficient, which the software type takes two at a time.
template <int N>
inline void extendedMulAddLanes(const ExtendedLanes<N>& lanes, int first, int n, double* r,
                                double c) {
  softMulAddLanes(n, lanes.x + first, lanes.xHigh + first, lanes.xLow + first, r + first, c);
}

#else

// x*r + c with both operations in extended precision, rounded to double.
inline double extendedMulAdd(double x, double r, double c) {
  return static_cast<double>(static_cast<long double>(x) * r + c);
}

inline double extendedAdd(double a, double b) {
  return static_cast<double>(static_cast<long double>(a) + b);
}

inline double extendedSub(double a, double b) {
  return static_cast<double>(static_cast<long double>(a) - b);
}

inline double extendedMul(double a, double b) {
  return static_cast<double>(static_cast<long double>(a) * b);
}

inline double extendedDiv(double a, double b) {
  return static_cast<double>(static_cast<long double>(a) / b);
}

constexpr int EXTENDED_LANES_AT_ONCE = 1;

template <int N>
struct ExtendedLanes {
  double x[N];
  void set(int k, double position) { x[k] = position; }
};

template <int N>
inline void extendedMulAddLanes(const ExtendedLanes<N>& lanes, int first, int n, double* r,
                                double c) {
  for (int k = first; k < first + n; ++k)
    r[k] = extendedMulAdd(lanes.x[k], r[k], c);
}

#endif
