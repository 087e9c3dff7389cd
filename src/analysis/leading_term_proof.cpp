// The leading-term test of the skip proofs: far from 0 the sign of a list
// follows its leading term through every rounded Horner step, overflow and
// subnormal results included.
#include "analysis/leading_term_proof.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/extended.h"
#include "platform/extended_arithmetic.h"

namespace {

// Where values are huge the Taylor test cannot be used (the partial sums
// leave the double range), so far from 0 the signs come from the leading
// term instead. Strip leading zero coefficients (x * 0 + c is c
// exactly, so the computed value is that of the shorter list) and let c_0
// be the first non-zero one, a_k = |c_k| / |c_0|, s_k = sign(c_0 x^k),
// y = |x| > 0, u = 2^-53, v = 2^-64, tau = 2^-1075. Rounding to nearest is
// monotone and odd, round64(z) >= (1 - v) z and round53(z) >= (1 - u) z -
// tau for z >= 0; the last covers subnormal results, and an overflow to
// +inf only helps. So if s_(k-1) r_(k-1) >= L_(k-1) > 0 (+inf included),
//   s_k r_k = round53(round64(round64(y s_(k-1) r_(k-1)) + s_k c_k))
//          >= (1 - u)(1 - v)^2 (y L_(k-1) - |c_k|) - tau =: L_k
// whenever y L_(k-1) > |c_k|; where s_k c_k >= 0 the term only pushes away
// from 0 and |c_k| may be dropped. With L_k = |c_0| y^k G_k, G_0 = 1,
// b_k = a_k where s_k c_k < 0 and 0 elsewhere:
//   G_k = (1 - u)(1 - v)^2 (G_(k-1) - b_k y^-k) - (tau / |c_0|) y^-k.
// Every G_k > 0 means every partial value, the last one included, is
// non-zero with sign s_k; it may be +-inf but never NaN (c_k is finite and
// x is not 0). G_k only grows with y, so checking at the smallest |x| of a
// block that lies on one side of 0 covers the whole block. An infinite c_0
// (a derivative list of coefficients near the double range) makes every
// later partial value +-inf of sign s_k directly; its a_k are 0 and the
// same check passes. The derivative lists are used as they are stored, with
// their rounded coefficients, so nothing about derivation enters. The test
// computes the G_k in extended precision with (1 - 2^-51) for the factor
// and asks for G_k >= 2^-30: while it holds every term stays below 1, and
// the test's own rounding cannot close that gap: step k adds an error of at
// most (k + 4) 2^-64 (the power y^-k carries k + 1 roundings, and every
// term stays below 1), which the factor below 1 does not let grow, so below
// 2^-40 in all over MAX_SKIP_DEGREE steps. A power that overflows fails the
// test; one that underflows drops a term below 2^-16000.
// From the guess y >= 4 max_k (b_k + tau / |c_0|)^(1/k) (b_k depends on the
// side of 0) the terms sum to at most 1/3 and the test passes; for
// 1e300 (x^3 + x^2 + x + 1) that is 4 for x < 0 and nearly 0 for x > 0.

const Extended LEADING_TERM_KEEP = 1.0 - 0x1p-51;
const Extended LEADING_TERM_MARGIN = 0x1p-30;
// Half the smallest subnormal double, below the double range.
const Extended SUBNORMAL_HALF_UNIT = Extended(0x1p-1074) / 2.0;

// Bounds on log2 v for a finite v > 0, from v = m 2^e, m in [1/2, 1):
// 2m - 1 <= log2(2m) <= (2m - 1) / ln 2.
double log2Above(double v) {
  int e = 0;
  double m = std::frexp(v, &e);
  return e - 1 + (2.0 * m - 1.0) * 1.4426950408889634 * (1.0 + 0x1p-40);
}

double log2Below(double v) {
  int e = 0;
  double m = std::frexp(v, &e);
  return e - 1 + (2.0 * m - 1.0) * (1.0 - 0x1p-40);
}

}  // namespace

void prepareLeadingTermProof(const Polynomial& p, LeadingTermProof& proof) {
  const std::vector<double>& c = p.coefficients;
  proof.usable = false;
  size_t first = 0;
  while (first < c.size() && c[first] == 0.0)
    ++first;
  if (first == c.size()) return;  // all zero: the caller knows the sign is 0
  if (std::any_of(c.begin(), c.end(), [](double v) { return std::isnan(v); })) return;
  int degree = static_cast<int>(c.size() - 1 - first);
  if (degree > MAX_SKIP_DEGREE) return;
  Extended lead = std::fabs(c[first]);
  proof.degree = degree;
  proof.leadSign = signOf(c[first]);
  proof.subnormalRatio = SUBNORMAL_HALF_UNIT / lead;
  // The guess, 4 max_k max(b_k, tau / |c_0|)^(1/k) (the two terms then sum
  // to at most 2/3), in logarithms from the bits of the doubles; libm's
  // extended-precision roots would cost more than a short search.
  bool infiniteLead = std::isinf(c[first]);
  double logLead = infiniteLead ? INFINITY : log2Below(std::fabs(c[first]));
  double logSubnormal = -1075.0 - logLead;
  double logZone[2] = {-INFINITY, -INFINITY};
  proof.ratio.assign(degree + 1, 0.0);
  proof.alignedSign.assign(degree + 1, 0);
  proof.ratio[0] = 1.0;
  proof.alignedSign[0] = proof.leadSign;
  for (int k = 1; k <= degree; ++k) {
    double v = c[first + k];
    if (!std::isfinite(v)) return;
    proof.ratio[k] = std::fabs(v) / lead;
    proof.alignedSign[k] = signOf(v) * proof.leadSign;
    double logRatio = v == 0.0 ? -INFINITY : log2Above(std::fabs(v)) - logLead;
    for (int side = 0; side < 2; ++side) {
      bool against = proof.alignedSign[k] * (side == 0 && k % 2 != 0 ? -1 : 1) < 0;
      double logWeight = std::max(against ? logRatio : -INFINITY, logSubnormal);
      logZone[side] = std::max(logZone[side], logWeight / k);
    }
  }
  for (int side = 0; side < 2; ++side) {
    proof.zoneStart[side] = infiniteLead ? Extended(0.0) : 4.0 * extendedExp2(logZone[side]);
  }
  proof.usable = true;
}

bool leadingTermProvesSign(const LeadingTermProof& proof, double xa, double xb, int sign) {
  if (!proof.usable) return false;
  if (proof.degree == 0) return sign == proof.leadSign;
  if (!(xa <= xb)) return false;
  Extended y = 0.0;
  int side = 0;
  if (xa > 0.0) {
    y = xa;
    side = 1;
  } else if (xb < 0.0) {
    y = -Extended(xb);
    side = -1;
  } else {
    return false;  // 0 inside: the sign of x^k changes
  }
  int expected = side < 0 && proof.degree % 2 != 0 ? -proof.leadSign : proof.leadSign;
  if (sign != expected) return false;
  Extended inverse = 1.0 / y;
  Extended power = 1.0;
  Extended g = 1.0;
  for (int k = 1; k <= proof.degree; ++k) {
    power *= inverse;
    bool against = proof.alignedSign[k] * (side < 0 && k % 2 != 0 ? -1 : 1) < 0;
    g = LEADING_TERM_KEEP * (g - (against ? proof.ratio[k] * power : Extended(0.0))) -
        proof.subnormalRatio * power;
    if (!(g >= LEADING_TERM_MARGIN)) return false;
  }
  return true;
}
