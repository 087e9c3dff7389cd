// Real root isolation by Descartes' rule of signs.
#include "exact/descartes.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// The roots of p(2^scale y) in 0 < y < 1 are searched. A node stands for
// the interval c / 2^k < y < (c + 1) / 2^k and holds a polynomial P whose
// roots in (0, 1) correspond to the roots in that interval:
// P(t) = const * p(2^scale (c + t) / 2^k). A node made for a root found
// exactly at an interval end holds no polynomial.
struct Node {
  IntPoly P;
  BigInt c;
  slong k = 0;
  bool exactRoot = false;
};

// Charges the budget for one Taylor shift of P; false when it has run out.
bool chargeShift(IsolationBudget& budget, const fmpz_poly_t P) {
  int64_t length = fmpz_poly_length(P);
  int64_t limbs = std::abs(fmpz_poly_max_bits(P)) / 64 + 1;
  budget.limbAdditions -= length * length * limbs;
  return budget.limbAdditions >= 0;
}

// Sign changes in the coefficient list, zeros skipped.
long signVariations(const fmpz_poly_t P) {
  long changes = 0;
  int last = 0;
  for (slong i = 0; i < fmpz_poly_length(P); ++i) {
    int s = fmpz_sgn(P->coeffs + i);
    if (s == 0) continue;
    if (last != 0 && s != last) ++changes;
    last = s;
  }
  return changes;
}

// P(t + 1).
void shiftByOne(fmpz_poly_t result, const fmpz_poly_t P) {
  BigInt one;
  fmpz_one(one.v);
  fmpz_poly_taylor_shift(result, P, one.v);
}

// Descartes' bound on the roots of P in (0, 1): the sign variations of
// (1 + t)^n P(1 / (1 + t)). It is exact when it is 0 or 1.
long rootsInUnitInterval(const fmpz_poly_t P) {
  IntPoly t;
  fmpz_poly_reverse(t.v, P, fmpz_poly_length(P));
  shiftByOne(t.v, t.v);
  return signVariations(t.v);
}

// Divides out the largest power of two that divides every coefficient.
void removePowerOfTwo(fmpz_poly_t P) {
  ulong common = ULONG_MAX;
  for (slong i = 0; i < fmpz_poly_length(P); ++i) {
    if (!fmpz_is_zero(P->coeffs + i)) common = std::min(common, fmpz_val2(P->coeffs + i));
  }
  if (common != 0 && common != ULONG_MAX) fmpz_poly_scalar_fdiv_2exp(P, P, common);
}

// P(2^e t), times the power of two that keeps it integral.
void scaleArgument(fmpz_poly_t P, slong e) {
  slong n = fmpz_poly_degree(P);
  for (slong i = 0; i <= n; ++i) {
    slong shift = e >= 0 ? e * i : -e * (n - i);
    fmpz_mul_2exp(P->coeffs + i, P->coeffs + i, static_cast<ulong>(shift));
  }
  removePowerOfTwo(P);
}

// (c + offset) * 2^(scale - k): an end of the node's interval, in x.
void endOf(arf_t result, const Node& node, slong offset, slong scale) {
  BigInt m;
  fmpz_add_si(m.v, node.c.v, offset);
  arf_set_fmpz(result, m.v);
  arf_mul_2exp_si(result, result, scale - node.k);
}

IsolatingInterval intervalOf(const Node& node, slong scale) {
  IsolatingInterval r;
  endOf(r.low.v, node, 0, scale);
  if (node.exactRoot) {
    arf_set(r.high.v, r.low.v);
    r.exact = true;
  } else {
    endOf(r.high.v, node, 1, scale);
  }
  return r;
}

// The halves of a node's interval; a root exactly in the middle becomes a
// node of its own, between them.
void split(const Node& node, std::vector<Node>& stack) {
  Node left, right;
  fmpz_poly_set(left.P.v, node.P.v);
  scaleArgument(left.P.v, -1);
  shiftByOne(right.P.v, left.P.v);
  fmpz_mul_2exp(left.c.v, node.c.v, 1);
  fmpz_add_ui(right.c.v, left.c.v, 1);
  left.k = right.k = node.k + 1;
  bool middleIsRoot = fmpz_is_zero(right.P.v->coeffs);
  if (middleIsRoot) fmpz_poly_shift_right(right.P.v, right.P.v, 1);
  stack.push_back(std::move(right));  // the stack is worked from its back
  if (middleIsRoot) {
    Node middle;
    fmpz_set(middle.c.v, stack.back().c.v);
    middle.k = node.k + 1;
    middle.exactRoot = true;
    stack.push_back(std::move(middle));
  }
  stack.push_back(std::move(left));
}

// For a node at the left end of the search (c = 0) whose roots all lie far
// below its upper end, as the small roots of hostile input do: moves the
// node to (0, 2^-s) with the largest s found by doubling for which
// Descartes' bound does not drop. The bound is subadditive over a split, so
// an unchanged bound on (0, 2^-s) leaves no root in [2^-s, 1). Saves one
// bisection per bit of the roots' sizes.
// False when the budget runs out.
bool skipTowardsZero(Node& node, long count, IsolationBudget& budget) {
  if (!fmpz_is_zero(node.c.v)) return true;
  IntPoly candidate;
  for (slong s = 2;; s *= 2) {
    fmpz_poly_set(candidate.v, node.P.v);
    scaleArgument(candidate.v, -s);
    if (!chargeShift(budget, candidate.v)) return false;
    if (rootsInUnitInterval(candidate.v) != count) return true;
    fmpz_poly_swap(node.P.v, candidate.v);
    node.k += s;
  }
}

// The roots of p in 0 < x < 2^scale, ascending; false when the budget runs
// out or a node away from 0 that still holds several roots is narrower than
// 2^-maxBits of where it lies: its interval (c, c + 1) / 2^k is 1 / c of that.
bool isolatePositive(const fmpz_poly_t p, slong scale, long maxBits, IsolationBudget& budget,
                     std::vector<IsolatingInterval>& roots) {
  std::vector<Node> stack(1);
  fmpz_poly_set(stack[0].P.v, p);
  scaleArgument(stack[0].P.v, scale);
  while (!stack.empty()) {
    Node node = std::move(stack.back());
    stack.pop_back();
    if (!node.exactRoot && !chargeShift(budget, node.P.v)) return false;
    long count = node.exactRoot ? 1 : rootsInUnitInterval(node.P.v);
    if (count == 1) roots.push_back(intervalOf(node, scale));
    if (count < 2) continue;
    const long closeness = static_cast<long>(fmpz_bits(node.c.v));
    if (closeness > maxBits) return false;
    budget.closestBits = std::max(budget.closestBits, closeness);
    if (!skipTowardsZero(node, count, budget) || !chargeShift(budget, node.P.v)) return false;
    split(node, stack);
  }
  return true;
}

slong ceilDivide(slong a, slong b) {
  return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

}  // namespace

slong rootBoundExponent(const fmpz_poly_t q) {
  slong n = fmpz_poly_degree(q);
  slong lead = static_cast<slong>(fmpz_bits(q->coeffs + n));
  // |a_(n-i) / a_n| < 2^(bits - lead + 1), so each term of Fujiwara's bound
  // 2 max |a_(n-i) / a_n|^(1/i) is below 2^(ceil((bits - lead + 1) / i) + 1).
  slong largest = LONG_MIN;
  for (slong i = 1; i <= n; ++i) {
    const fmpz* a = q->coeffs + n - i;
    if (fmpz_is_zero(a)) continue;
    slong bits = static_cast<slong>(fmpz_bits(a));
    largest = std::max(largest, ceilDivide(bits - lead + 1, i));
  }
  return largest == LONG_MIN ? 0 : largest + 1;
}

bool isolateByDescartes(const fmpz_poly_t q, long maxBits, IsolationBudget& budget,
                        std::vector<IsolatingInterval>& roots) {
  slong scale = rootBoundExponent(q);
  // The negative roots are the positive roots of q(-x), mirrored.
  IntPoly mirrored;
  fmpz_poly_set(mirrored.v, q);
  for (slong i = 1; i < fmpz_poly_length(mirrored.v); i += 2) {
    fmpz_neg(mirrored.v->coeffs + i, mirrored.v->coeffs + i);
  }
  std::vector<IsolatingInterval> negative;
  if (!isolatePositive(mirrored.v, scale, maxBits, budget, negative)) return false;
  for (auto it = negative.rbegin(); it != negative.rend(); ++it) {
    arf_neg(it->low.v, it->low.v);
    arf_neg(it->high.v, it->high.v);
    arf_swap(it->low.v, it->high.v);
    roots.push_back(std::move(*it));
  }
  return isolatePositive(q, scale, maxBits, budget, roots);
}
