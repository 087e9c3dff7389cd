// The Taylor test of the skip proofs: the sign of a list over a block from
// the Taylor expansion at the block's start, with every rounding of the
// scan's own evaluation bounded.
#include "analysis/taylor_proof.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/extended.h"
#include "platform/extended_arithmetic.h"

namespace {

// Rounding error of the computed value. evaluatePolynomial forms each Horner
// step as round53(round64(round64(x * r) + c)). With u = 2^-53 each rounding
// to double is a factor (1 + e), |e| <= u, or, for a subnormal result, an
// absolute error of at most 2^-1075; each 64-bit rounding is a factor with
// |e| <= 2^-64. Unrolling the d steps, every term c_i x^(d-i) carries at
// most d factors of the first kind and 2d of the second, and the absolute
// errors are carried by powers of x, so
//   |computed - p(x)| <= 1.01 d u S(|x|) + 2^-1074 T(|x|)
// with S(y) = sum |c_i| y^(d-i) and T(y) = sum y^j (j < d); the factor
// 1.01 covers (1 + u)^d (1 + 2^-64)^(2d) - 1 <= d u (1 + 2^-10 + d u) for
// every d up to MAX_SKIP_DEGREE (d u < 2^-43). The test allows
// 4(d+1) u S + 4(d+1) 2^-1074 T, four times that.
//
// Lower bound over a block [xa, xb]. With t = x - xa in [0, w] and the
// Taylor coefficients q_k at xa, p(x) = sum q_k t^k, and as t >= 0,
//   sign * p(x) >= sign * q_0 - sum_{k>=1} max(0, -sign * q_k) w^k.
// The q_k of f come from repeated synthetic division in 64-bit precision:
// each contribution c_i C(.,k) xa^j passes at most 3d roundings, so the
// error of q_k is at most 3.01 d 2^-64 A_k (3d 2^-64 < 2^-50), where A_k are the coefficients
// of the same expansion of the polynomial with |c_i| at |xa|; and
// sum A_k w^k = S(|xa| + w). The test allows 8(d+1) 2^-64 S.
//
// f' and f'' take their expansions from that of f (k q_k and k(k-1) q_k),
// which belong to the exact derivatives. The lists the scan evaluates have
// each coefficient rounded once more per derivation (the integer products
// themselves are exact in 64 bits), which moves their values by at most
// 1.01 u S', 2.01 u S'' (plus subnormal terms); the test allows 2u S' and
// 4u S'' for that. The errors of k q_k sum to at most the same multiple of
// the derivative's S as those of q_k do for f.
//
// Everything is bounded at y = |xa| + w, at least |x| over the block; S and
// T grow with y. The test proves a sign only when the lower bound exceeds all
// allowances together, with a share of the magnitudes |q_0| + tail in hand
// for the extended-precision operations of the test itself: the tail and
// the difference pass about 2(d+1) roundings of 2^-64, and the share is
// max(2^-56, (d+1) 2^-62), at least twice that. (S and the allowance are
// computed with as many roundings, which the fourfold allowance covers.)
// Where a partial Horner sum of S could come near the double range, nothing
// is skipped.

const Extended HORNER_ROUNDING = 0x1p-53;
const Extended TAYLOR_ROUNDING = 0x1p-64;
const Extended SUBNORMAL_ROUNDING = 0x1p-1074;
const Extended LARGEST_PARTIAL_SUM = 0x1p1000;
const Extended ROUND_UP = Extended(1.0) + 0x1p-62;
const Extended LEAST_TEST_ROUNDING_SHARE = 0x1p-56;
const Extended TEST_ROUNDING_SHARE_PER_TERM = 0x1p-62;

// The allowance for the roundings of the evaluation over |x| <= reach: the
// error weights summed like the magnitudes. False when a partial sum of the
// magnitudes passes LARGEST_PARTIAL_SUM (or is NaN), where the bound no
// longer holds.
inline bool roundingAllowance(const TaylorProof& proof, Extended reach, Extended& allowance) {
  Extended sum = 0.0;
  Extended peak = 0.0;
  allowance = 0.0;
  for (int i = 0; i <= proof.degree; ++i) {
    sum = sum * reach + proof.magnitude[i];
    allowance = allowance * reach + proof.errorWeight[i];
    peak = extendedMax(peak, sum);
  }
  return peak <= LARGEST_PARTIAL_SUM;
}

}  // namespace

void prepareTaylorProof(const Polynomial& p, int derivations, TaylorProof& proof) {
  const std::vector<double>& c = p.coefficients;
  proof.alwaysZero = std::all_of(c.begin(), c.end(), [](double v) { return v == 0.0; });
  proof.degree = static_cast<int>(c.size()) - 1;
  proof.usable = proof.degree <= MAX_SKIP_DEGREE &&
                 std::all_of(c.begin(), c.end(), [](double v) { return std::isfinite(v); });
  if (!proof.usable) return;
  Extended factor = 4.0 * (proof.degree + 1);
  Extended relative = factor * HORNER_ROUNDING + 2.0 * factor * TAYLOR_ROUNDING +
                      2.0 * derivations * HORNER_ROUNDING;
  Extended absolute = (factor + derivations) * SUBNORMAL_ROUNDING;
  proof.testRoundingShare =
      extendedMax(LEAST_TEST_ROUNDING_SHARE, (proof.degree + 1) * TEST_ROUNDING_SHARE_PER_TERM);
  proof.coefficient.resize(c.size());
  proof.magnitude.resize(c.size());
  proof.errorWeight.resize(c.size());
  for (int i = 0; i <= proof.degree; ++i) {
    proof.coefficient[i] = c[i];
    proof.magnitude[i] = std::fabs(c[i]);
    proof.errorWeight[i] = relative * proof.magnitude[i] + absolute;
  }
}

void taylorCoefficients(const TaylorProof& proof, double xa, int count, Extended* taylor) {
  // Synthetic division by (x - xa), once per coefficient: pass k leaves
  // the k-th coefficient final. The working list is kept back to front in
  // taylor itself, so that the final ones stand where they belong.
  int d = proof.degree;
  for (int i = 0; i <= d; ++i)
    taylor[d - i] = proof.coefficient[i];
  Extended at = xa;
  for (int k = 0; k < std::min(count, d); ++k) {
    for (int i = d - 1; i >= k; --i)
      taylor[i] += at * taylor[i + 1];
  }
}

Extended taylorLoad(const TaylorProof& proof, const Extended* taylor, double xa, Extended width,
                    int sign) {
  int d = proof.degree;
  Extended reach = std::fabs(xa) + width;
  Extended allowance = 0.0;
  if (!roundingAllowance(proof, reach, allowance)) return INFINITY;
  Extended tail = 0.0;
  if (width > 0.0) {
    for (int k = d; k >= 1; --k)
      tail = (tail + extendedMax(0.0, -sign * taylor[k])) * width;
  }
  return (tail + allowance) / (sign * taylor[0]);
}

bool taylorProvesSign(const TaylorProof& proof, const Extended* taylor, double xa, double xb,
                      int sign) {
  int d = proof.degree;
  Extended width = (Extended(xb) - xa) * ROUND_UP;
  Extended reach = (std::fabs(xa) + width) * ROUND_UP;
  Extended allowance = 0.0;
  if (!roundingAllowance(proof, reach, allowance)) return false;
  // Terms of the block's sign only add to the margin (t >= 0).
  Extended tail = 0.0;
  for (int k = d; k >= 1; --k)
    tail = (tail + extendedMax(0.0, -sign * taylor[k])) * width;
  Extended lead = sign * taylor[0];
  // NaN anywhere makes the comparison false.
  return lead - tail > allowance + (extendedAbs(lead) + tail) * proof.testRoundingShare;
}
