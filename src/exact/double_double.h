// Pairs of doubles (hi + lo, |lo| at most half an ulp of hi): about 106
// bits from hardware doubles, with Dekker's exact sums and products, which
// need no fused multiply-add. The operations are those whose relative
// errors Joldes, Muller and Popescu bound (Tight and rigorous error bounds
// for basic building blocks of double-word arithmetic, 2017): a sum within
// 3u^2 / (1 - 4u), a product within 7u^2, u = 2^-53, as long as no partial
// result leaves the range of normal doubles and no operand of a product
// reaches 2^996 (Veltkamp's split would overflow).
#pragma once

#include "exact/flint_values.h"

struct DoubleDouble {
  double hi = 0;
  double lo = 0;
};

// a + b exactly as hi + lo (Knuth's two-sum).
inline DoubleDouble twoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// a + b exactly as hi + lo, where |a| >= |b| or a is 0.
inline DoubleDouble quickTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// a * b exactly as hi + lo (Dekker's product on Veltkamp's split).
inline DoubleDouble twoProduct(double a, double b) {
  constexpr double SPLITTER = 134217729.0;  // 2^27 + 1
  const double p = a * b;
  const double ca = SPLITTER * a, cb = SPLITTER * b;
  const double ah = ca - (ca - a), al = a - ah;
  const double bh = cb - (cb - b), bl = b - bh;
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

// The accurate sum of two pairs (AccurateDWPlusDW).
inline DoubleDouble operator+(DoubleDouble a, DoubleDouble b) {
  DoubleDouble s = twoSum(a.hi, b.hi);
  const DoubleDouble t = twoSum(a.lo, b.lo);
  s = quickTwoSum(s.hi, s.lo + t.hi);
  return quickTwoSum(s.hi, s.lo + t.lo);
}

// The product of two pairs (DWTimesDW1).
inline DoubleDouble operator*(DoubleDouble a, DoubleDouble b) {
  const DoubleDouble p = twoProduct(a.hi, b.hi);
  return quickTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

// a as the nearest pair: exact when a has at most 106 significant bits and
// lies within the range of doubles. hi is infinite when a does not fit.
DoubleDouble pairOf(const fmpz_t a);

// t exactly as a pair; false when it has more than 106 significant bits or
// lies outside 2^-900 .. 2^900 (0 is a pair).
bool exactPairOf(const arf_t t, DoubleDouble& pair);
