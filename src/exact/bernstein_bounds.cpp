// Bernstein coefficients in hardware floating point with error bounds.
//
// The bounds rest on the standard model of rounding to nearest: an
// operation's result is the exact one times (1 + d) with |d| <= u, u the
// unit roundoff measured below, except that a product may lose up to the
// smallest subnormal number when it underflows. Sums of two numbers are
// exact when they underflow. Every bound is a sum of non-negative terms,
// made larger by a factor that covers the rounding of its own computation.
#include "exact/bernstein_bounds.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <type_traits>

namespace {

using Limits = std::numeric_limits<BoundedReal>;

// The unit roundoff of Real as the hardware rounds it: x87's
// precision control may round long double to 53 bits.
template <typename Real = BoundedReal>
Real unitRoundoff() {
  static const Real u = [] {
    volatile Real one = 1;
    Real half = 1;
    for (int bits = 1; bits < 200; ++bits) {
      half /= 2;
      volatile Real sum = one + half;
      if (sum == one) return half;
    }
    return half;
  }();
  return u;
}

// m * 2^e with 1/2 <= |m| <= 1, within a relative 2^-62 + u of x.
struct Split {
  BoundedReal m = 0;
  slong e = 0;
};

Split splitInteger(const fmpz_t x) {
  if (fmpz_is_zero(x)) return {};
  const slong bits = static_cast<slong>(fmpz_bits(x));
  const slong drop = bits > 64 ? bits - 64 : 0;
  BigInt top, low;
  fmpz_abs(top.v, x);
  fmpz_tdiv_q_2exp(top.v, top.v, static_cast<ulong>(drop));
  // Two halves of 32 bits each: ulong may have 32 bits.
  fmpz_fdiv_r_2exp(low.v, top.v, 32);
  fmpz_fdiv_q_2exp(top.v, top.v, 32);
  BoundedReal m = std::ldexp(static_cast<BoundedReal>(fmpz_get_ui(top.v)), 32) +
                  static_cast<BoundedReal>(fmpz_get_ui(low.v));
  m = std::ldexp(m, -static_cast<int>(bits - drop));
  return {fmpz_sgn(x) < 0 ? -m : m, bits};
}

// binomial(n, i) for i = 0 .. n, each within a relative 2 i u.
std::vector<Split> binomials(slong n) {
  std::vector<Split> b(static_cast<size_t>(n + 1));
  BoundedReal m = 1;
  slong e = 0;
  b[0] = {m, e};
  for (slong i = 1; i <= n; ++i) {
    m = m * static_cast<BoundedReal>(n - i + 1) / static_cast<BoundedReal>(i);
    int shift = 0;
    m = std::frexp(m, &shift);
    e += shift;
    b[static_cast<size_t>(i)] = {m, e};
  }
  return b;
}

// The coefficients c_i / binomial(n, i), c_i = coefficient i of c, as
// m * 2^e each.
std::vector<Split> dividedByBinomials(const fmpz_poly_t c, slong n, bool reversed) {
  std::vector<Split> b = binomials(n);
  std::vector<Split> q(static_cast<size_t>(n + 1));
  for (slong i = 0; i <= n; ++i) {
    const slong from = reversed ? n - i : i;
    Split s = from < fmpz_poly_length(c) ? splitInteger(c->coeffs + from) : Split{};
    const Split& d = b[static_cast<size_t>(i)];
    q[static_cast<size_t>(i)] = {s.m / d.m, s.e - d.e};
  }
  return q;
}

// Sets out to the values of q, all times the power of two that brings the
// largest near 1. A value that underflows is flagged in tiny.
void scaleTogether(const std::vector<Split>& q, std::vector<BoundedReal>& out,
                   std::vector<bool>& tiny) {
  slong top = LONG_MIN;
  for (const Split& s : q) {
    if (s.m != 0) top = std::max(top, s.e);
  }
  out.assign(q.size(), 0);
  tiny.assign(q.size(), false);
  const slong lowest = Limits::min_exponent - Limits::digits - 4;
  for (size_t i = 0; i < q.size(); ++i) {
    if (q[i].m == 0) continue;
    const slong e = std::max(q[i].e - top, lowest);
    out[i] = std::ldexp(q[i].m, static_cast<int>(e));
    tiny[i] = std::fabs(out[i]) < Limits::min();
  }
}

// Scales values and errors by one power of two so that the largest
// |value| + error lies in [1, 2); empty when any is not finite.
void normalise(BernsteinBounds& b) {
  BoundedReal largest = 0;
  for (size_t i = 0; i < b.value.size(); ++i) {
    const BoundedReal size = std::fabs(b.value[i]) + b.error[i];
    if (!std::isfinite(size)) {
      b.value.clear();
      b.error.clear();
      return;
    }
    largest = std::max(largest, size);
  }
  if (largest == 0) return;
  const int shift = -std::ilogb(largest);
  if (shift == 0) return;
  // Scaling up is exact; scaling down may round a subnormal result.
  const BoundedReal lost = shift < 0 ? Limits::denorm_min() : 0;
  // A product with a power of two rounds as ldexp does, at a fraction of
  // its cost; the power itself must be a normal number.
  const BoundedReal power = std::ldexp(BoundedReal(1), shift);
  const bool byProduct = std::isnormal(power);
  for (size_t i = 0; i < b.value.size(); ++i) {
    b.value[i] = byProduct ? b.value[i] * power : std::ldexp(b.value[i], shift);
    b.error[i] = (byProduct ? b.error[i] * power : std::ldexp(b.error[i], shift)) + lost;
  }
}

// A coefficient's value and the bound on its error side by side: de
// Casteljau's scheme works on both at once, two doubles to an SSE or NEON
// register.
using DoublePair = double __attribute__((vector_size(16)));

struct ExtendedPair {
  BoundedReal c[2];
  BoundedReal operator[](int i) const { return c[i]; }
  ExtendedPair operator+(const ExtendedPair& o) const { return {{c[0] + o.c[0], c[1] + o.c[1]}}; }
  ExtendedPair operator-(const ExtendedPair& o) const { return {{c[0] - o.c[0], c[1] - o.c[1]}}; }
  ExtendedPair operator*(BoundedReal f) const { return {{c[0] * f, c[1] * f}}; }
};

// Whether doubles hold the coefficients without underflow: every value
// and bound that is not 0 lies between 2^-1920 and 2^60: times
// DOUBLE_SHIFT, between 2^-960 and 2^1020.
constexpr int DOUBLE_SHIFT = 960;
bool fitsDouble(const BernsteinBounds& b) {
  const BoundedReal low = std::ldexp(BoundedReal(1), -1920), high = std::ldexp(BoundedReal(1), 60);
  for (size_t i = 0; i < b.value.size(); ++i) {
    const BoundedReal v = std::fabs(b.value[i]), e = b.error[i];
    if (v > high || e > high || (v != 0 && v < low) || (e != 0 && e < low)) return false;
  }
  return true;
}

// De Casteljau's scheme at t = 2^-s in Real arithmetic: l and r get the
// coefficients on [0, t] and [t, 1]. Every number it makes is a convex
// combination of the inputs, so input errors carry over as the same
// combination of them. Each step's rounding is at most 3u of the same
// combination of absolute values, n steps at most 3.01 n u; the scheme on
// error + (4 n + 1) u |value| bounds both and the rounding of the values
// into Real, and the factor covers its own rounding. A product that
// underflows loses at most the smallest subnormal, twice per step, n steps.
// The numbers go in times 2^shift and come out divided by it again.
template <typename Pair, typename Real>
void casteljau(const BernsteinBounds& in, slong s, int shift, BernsteinBounds& l,
               BernsteinBounds& r) {
  using RealLimits = std::numeric_limits<Real>;
  const slong n = static_cast<slong>(in.value.size()) - 1;
  const Real u = unitRoundoff<Real>();
  const BoundedReal spread = static_cast<BoundedReal>(4 * n + 1) * static_cast<BoundedReal>(u);
  const Real growth = 1 + static_cast<Real>(8 * n + 16) * u;
  const Real underflow = static_cast<Real>(4 * n + 4) * RealLimits::denorm_min();
  std::vector<Pair> w(in.value.size());
  // Scaling by 2^shift is exact in BoundedReal; the conversion to Real
  // rounds once, as the bounds allow for.
  const BoundedReal power = std::ldexp(BoundedReal(1), shift);
  for (size_t i = 0; i < w.size(); ++i) {
    const BoundedReal bound = in.error[i] + spread * std::fabs(in.value[i]);
    w[i] = Pair{static_cast<Real>(in.value[i] * power), static_cast<Real>(bound * power) * growth};
  }
  for (BernsteinBounds* b : {&l, &r}) {
    b->value.resize(w.size());
    b->error.resize(w.size());
  }
  Pair* x = w.data();
  const Real t = std::ldexp(Real(1), -static_cast<int>(s));
  // Dividing by 2^shift is exact: BoundedReal's range holds every result.
  const BoundedReal unshift = std::ldexp(BoundedReal(1), -shift);
  for (slong step = 1; step <= n; ++step) {
    if (s == 1) {
      for (slong i = 0; i <= n - step; ++i)
        x[i] = (x[i] + x[i + 1]) * Real(0.5);
    } else {
      for (slong i = 0; i <= n - step; ++i)
        x[i] = x[i] + (x[i + 1] - x[i]) * t;
    }
    l.value[step] = static_cast<BoundedReal>(x[0][0]) * unshift;
    l.error[step] = static_cast<BoundedReal>(x[0][1] * growth + underflow) * unshift;
    r.value[n - step] = static_cast<BoundedReal>(x[n - step][0]) * unshift;
    r.error[n - step] = static_cast<BoundedReal>(x[n - step][1] * growth + underflow) * unshift;
  }
}

// The relative error of a quotient from dividedByBinomials.
BoundedReal conversionError(slong n) {
  const BoundedReal u = unitRoundoff();
  return static_cast<BoundedReal>(2 * n + 6) * u + std::ldexp(BoundedReal(1), -62);
}

// A sign that the bounds leave open.
constexpr int UNKNOWN_SIGN = 2;

// The least and the greatest number of sign changes of count signs, -1, 0
// (skipped), 1 or UNKNOWN_SIGN, sign(i) the i-th. A run of L unknown signs
// between two known ones adds at least the change between those two, and
// at most L + 1 changes of the same parity; a run at either end adds 0 to L.
template <typename SignOf>
VariationBounds variationsOfSigns(size_t count, SignOf sign) {
  VariationBounds v;
  int last = 0;
  long unknown = 0;
  for (size_t i = 0; i < count; ++i) {
    const int s = sign(i);
    if (s == 0) continue;
    if (s == UNKNOWN_SIGN) {
      ++unknown;
      continue;
    }
    if (last == 0) {
      v.upper += unknown;
    } else {
      const long change = s != last ? 1 : 0;
      v.lower += change;
      v.upper += (unknown + 1) % 2 == change ? unknown + 1 : unknown;
    }
    last = s;
    unknown = 0;
  }
  v.upper += last != 0 ? unknown : std::max(unknown - 1, 0L);
  return v;
}

// m * 2^e with 1/2 <= |m| <= 1, within a relative 2^-62 + u of x.
Split splitDyadic(const arf_t x) {
  if (arf_is_zero(x)) return {};
  BigInt m, e;
  arf_get_fmpz_2exp(m.v, e.v, x);
  Split s = splitInteger(m.v);
  s.e += fmpz_get_si(e.v);
  return s;
}

}  // namespace

BernsteinBounds bernsteinOfPolynomial(const fmpz_poly_t P, slong n) {
  // b_i = sum over j <= i of binomial(i, j) c_j with c_j = P_j /
  // binomial(n, j): Pascal's triangle on the c_j, and on their absolute
  // values, which bound every rounding error.
  std::vector<bool> tiny;
  BernsteinBounds b;
  scaleTogether(dividedByBinomials(P, n, false), b.value, tiny);
  const BoundedReal u = unitRoundoff();
  const BoundedReal factor =
      (conversionError(n) + static_cast<BoundedReal>(n + 1) * u) * BoundedReal(1.01);
  std::vector<BoundedReal>& absolute = b.error;
  absolute.resize(b.value.size());
  for (size_t j = 0; j < b.value.size(); ++j) {
    // An underflowed c_j may be off by 2 min() in absolute terms.
    absolute[j] = std::fabs(b.value[j]) + (tiny[j] ? 2 * Limits::min() / factor : 0);
  }
  BoundedReal* c = b.value.data();
  BoundedReal* a = absolute.data();
  for (slong k = 1; k <= n; ++k) {
    for (slong i = n; i >= k; --i) {
      c[i] += c[i - 1];
      a[i] += a[i - 1];
    }
  }
  for (BoundedReal& e : absolute)
    e *= factor;
  normalise(b);
  return b;
}

BernsteinBounds bernsteinOfDescartesPolynomial(const fmpz_poly_t R, slong n) {
  std::vector<bool> tiny;
  BernsteinBounds b;
  scaleTogether(dividedByBinomials(R, n, true), b.value, tiny);
  const BoundedReal relative = conversionError(n) * BoundedReal(1.01);
  b.error.resize(b.value.size());
  for (size_t i = 0; i < b.value.size(); ++i) {
    b.error[i] = std::fabs(b.value[i]) * relative + (tiny[i] ? 2 * Limits::min() : 0);
  }
  normalise(b);
  b.needsWidth = 3;
  return b;
}

BernsteinBounds bernsteinOfDescartesBalls(const arb_poly_t R, slong n) {
  // Midpoints and radii divided by the binomials, scaled by one power of
  // two: midpoint i at i, radius i at n + 1 + i.
  const std::vector<Split> b = binomials(n);
  const size_t count = static_cast<size_t>(n + 1);
  std::vector<Split> q(2 * count);
  Dyadic radius;
  for (size_t i = 0; i < count; ++i) {
    const slong from = n - static_cast<slong>(i);
    if (from >= arb_poly_length(R)) continue;
    const arb_struct* x = R->coeffs + from;
    const Split& d = b[i];
    const Split m = splitDyadic(arb_midref(x));
    arf_set_mag(radius.v, arb_radref(x));
    const Split r = splitDyadic(radius.v);
    q[i] = {m.m / d.m, m.e - d.e};
    q[count + i] = {r.m / d.m, r.e - d.e};
  }
  std::vector<BoundedReal> scaled;
  std::vector<bool> tiny;
  scaleTogether(q, scaled, tiny);
  const BoundedReal relative = conversionError(n) * BoundedReal(1.01);
  BernsteinBounds out;
  out.value.assign(scaled.begin(), scaled.begin() + static_cast<std::ptrdiff_t>(count));
  out.error.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const BoundedReal allowance =
        (tiny[i] ? 2 * Limits::min() : 0) + (tiny[count + i] ? 2 * Limits::min() : 0);
    out.error[i] =
        (std::fabs(out.value[i]) * relative + scaled[count + i] * (1 + relative) + allowance) *
        (1 + relative);
  }
  normalise(out);
  out.needsWidth = 3;
  return out;
}

bool subdividesInDoubles(const BernsteinBounds& in) {
  return std::is_same_v<BoundedReal, double> || (in.needsWidth == 0 && fitsDouble(in));
}

void subdivide(const BernsteinBounds& in, slong s, BernsteinBounds* left, BernsteinBounds* right) {
  BernsteinBounds l, r;
  if (std::is_same_v<BoundedReal, double>) {
    casteljau<DoublePair, double>(in, s, 0, l, r);
  } else if (subdividesInDoubles(in)) {
    casteljau<DoublePair, double>(in, s, DOUBLE_SHIFT, l, r);
  } else {
    casteljau<ExtendedPair, BoundedReal>(in, s, 0, l, r);
  }
  // The ends are copies: they keep their bounds, and an exact 0 stays one.
  const size_t n = in.value.size() - 1;
  l.needsWidth = r.needsWidth = std::max(in.needsWidth - 1, 0);
  l.value[0] = in.value[0];
  l.error[0] = in.error[0];
  r.value[n] = in.value[n];
  r.error[n] = in.error[n];
  if (left) {
    normalise(l);
    *left = std::move(l);
  }
  if (right) {
    normalise(r);
    *right = std::move(r);
  }
}

VariationBounds signVariations(const BernsteinBounds& b) {
  return variationsOfSigns(b.value.size(), [&b](size_t i) {
    const BoundedReal x = b.value[i], e = b.error[i];
    if (x == 0 && e == 0) return 0;
    if (std::fabs(x) <= e) return UNKNOWN_SIGN;
    return x > 0 ? 1 : -1;
  });
}

VariationBounds signVariations(const arb_poly_t R) {
  return variationsOfSigns(static_cast<size_t>(arb_poly_length(R)), [R](size_t i) {
    const arb_struct* x = R->coeffs + i;
    if (arb_is_zero(x)) return 0;
    if (arb_is_positive(x)) return 1;
    return arb_is_negative(x) ? -1 : UNKNOWN_SIGN;
  });
}

void setEndToZero(BernsteinBounds& b, bool atHigh) {
  const size_t i = atHigh ? b.value.size() - 1 : 0;
  b.value[i] = 0;
  b.error[i] = 0;
}
