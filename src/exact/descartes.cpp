// Real root isolation by Descartes' rule of signs.
#include "exact/descartes.h"

#include <arb_fmpz_poly.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "exact/bernstein_bounds.h"

namespace {

// The roots of p(2^scale y) in 0 < y < 1 are searched. A node stands for
// the interval c / 2^k < y < (c + 1) / 2^k, and P for the polynomial
// p(2^scale (c + t) / 2^k), whose roots in (0, 1) are the roots in that
// interval; the node holds bounds on P's Bernstein coefficients. A node
// made for a root found exactly at an interval end holds none.
struct Node {
  BernsteinBounds P;
  BigInt c;
  slong k = 0;
  bool exactRoot = false;
};

// What every node of one search shares: p(2^scale y) with integer
// coefficients, and the budget.
struct Search {
  IntPoly top;
  slong n = 0;
  IsolationBudget& budget;
};

// Charges the budget for one Taylor shift of P by a number of shiftBits
// bits; false when it has run out. Horner's scheme makes n^2 / 2 additions
// on n coefficients of b bits that grow by up to shiftBits bits a step, about
// n^2 (b + n shiftBits / 2) / 64 limb additions; FLINT's divide-and-conquer
// shift costs in proportion to that. Each addition also costs about as much
// as SHIFT_OVERHEAD_LIMBS limb additions whatever its size, which dominates
// for small coefficients. MAX_ISOLATION_WORK holds the time per unit.
bool chargeShift(IsolationBudget& budget, const fmpz_poly_t P, int64_t shiftBits = 1) {
  constexpr int64_t SHIFT_OVERHEAD_LIMBS = 4;
  const int64_t length = fmpz_poly_length(P);
  const int64_t bits = std::abs(fmpz_poly_max_bits(P)) + length * shiftBits / 2;
  budget.limbAdditions -= length * length * (bits / 64 + SHIFT_OVERHEAD_LIMBS);
  return budget.limbAdditions >= 0;
}

// Charges the budget for one subdivision in hardware numbers, which costs
// about as much as a Taylor shift on one limb.
bool chargeSubdivision(Search& search) {
  int64_t length = search.n + 1;
  search.budget.limbAdditions -= length * length;
  return search.budget.limbAdditions >= 0;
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

// Descartes' bound on the roots of the node's P in (0, 1), computed
// exactly: the sign variations of (1 + t)^n P(1 / (1 + t)). The node's
// bounds are then as tight as hardware numbers allow. -1 when the budget
// runs out.
long exactVariations(Search& search, Node& node) {
  IntPoly P, R;
  fmpz_poly_set(P.v, search.top.v);
  scaleArgument(P.v, -node.k);
  if (!fmpz_is_zero(node.c.v)) {
    if (!chargeShift(search.budget, P.v, static_cast<int64_t>(fmpz_bits(node.c.v)))) return -1;
    fmpz_poly_taylor_shift(P.v, P.v, node.c.v);
  }
  fmpz_poly_reverse(R.v, P.v, search.n + 1);
  if (!chargeShift(search.budget, R.v)) return -1;
  BigInt one;
  fmpz_one(one.v);
  fmpz_poly_taylor_shift(R.v, R.v, one.v);
  node.P = bernsteinOfDescartesPolynomial(R.v, search.n);
  return signVariations(R.v);
}

// Bounds on Descartes' bound for the node; known exactly when it is 0 or
// 1, or when the coefficients' signs leave it open whether it is.
// lower -1: the budget ran out.
VariationBounds variationsOf(Search& search, Node& node) {
  VariationBounds v{0, LONG_MAX};
  if (!node.P.value.empty()) v = signVariations(node.P);
  if (v.lower >= 2 || v.lower == v.upper) return v;
  long exact = exactVariations(search, node);
  return {exact, exact};
}

// The sign of p(2^scale y) at y = m / 2^j, computed exactly: at this
// precision no ball grows.
int signAtDyadic(const Search& search, const fmpz_t m, slong j) {
  Ball y, value;
  arb_set_fmpz(y.v, m);
  arb_mul_2exp_si(y.v, y.v, -j);
  slong perPower = static_cast<slong>(fmpz_bits(m)) + j;
  slong precision = std::abs(fmpz_poly_max_bits(search.top.v)) + search.n * perPower +
                    static_cast<slong>(FLINT_BIT_COUNT(search.n + 1)) + 64;
  arb_fmpz_poly_evaluate_arb(value.v, search.top.v, y.v, precision);
  if (arb_is_positive(value.v)) return 1;
  if (arb_is_negative(value.v)) return -1;
  return 0;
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

// Whether the middle of the node's interval is a root: from the bounds
// when they exclude it, else exactly.
bool middleIsRoot(const Search& search, const Node& node, const BernsteinBounds& left) {
  if (!left.value.empty() && std::fabs(left.value.back()) > left.error.back()) return false;
  BigInt m;
  fmpz_mul_2exp(m.v, node.c.v, 1);
  fmpz_add_ui(m.v, m.v, 1);
  return signAtDyadic(search, m.v, node.k + 1) == 0;
}

// The halves of a node's interval; a root exactly in the middle becomes a
// node of its own, between them.
void split(const Search& search, const Node& node, std::vector<Node>& stack) {
  Node left, right;
  if (!node.P.value.empty()) subdivide(node.P, 1, &left.P, &right.P);
  fmpz_mul_2exp(left.c.v, node.c.v, 1);
  fmpz_add_ui(right.c.v, left.c.v, 1);
  left.k = right.k = node.k + 1;
  bool rootInMiddle = middleIsRoot(search, node, left.P);
  if (rootInMiddle && !left.P.value.empty()) {
    setEndToZero(left.P, true);
    setEndToZero(right.P, false);
  }
  stack.push_back(std::move(right));  // the stack is worked from its back
  if (rootInMiddle) {
    Node middle;
    fmpz_set(middle.c.v, stack.back().c.v);
    middle.k = node.k + 1;
    middle.exactRoot = true;
    stack.push_back(std::move(middle));
  }
  stack.push_back(std::move(left));
}

// The bounds on (0, 2^-s) of a node at the left end of the search, as
// a node of their own; computed exactly when hardware numbers cannot.
Node leftPart(const Node& node, slong s) {
  Node part;
  part.k = node.k + s;
  if (s <= 32 && !node.P.value.empty()) subdivide(node.P, s, &part.P, nullptr);
  return part;
}

// For a node at the left end of the search (c = 0) whose roots all lie far
// below its upper end, as the small roots of hostile input do: moves the
// node to (0, 2^-s) with the largest s found by doubling for which
// Descartes' bound does not drop. The bound is subadditive over a split, so
// an unchanged bound on (0, 2^-s) leaves no root in [2^-s, 1), and it never
// grows. Saves one bisection per bit of the roots' sizes. v bounds the
// node's Descartes' bound. False when the budget runs out.
bool skipTowardsZero(Search& search, Node& node, VariationBounds& v) {
  if (!fmpz_is_zero(node.c.v)) return true;
  for (slong s = 2;; s *= 2) {
    if (!chargeSubdivision(search)) return false;
    Node part = leftPart(node, s);
    VariationBounds w =
        part.P.value.empty() ? VariationBounds{0, LONG_MAX} : signVariations(part.P);
    if (w.lower < v.upper && w.upper >= v.lower && v.lower != v.upper) {
      long exact = exactVariations(search, node);
      if (exact < 0) return false;
      v = {exact, exact};
    }
    if (w.lower < v.upper && w.upper >= v.lower) {
      long exact = exactVariations(search, part);
      if (exact < 0) return false;
      w = {exact, exact};
    }
    if (w.lower < v.upper) return true;
    node = std::move(part);
  }
}

// The roots of p in 0 < x < 2^scale, ascending; false when the budget runs
// out or a node away from 0 that still holds several roots is narrower than
// 2^-maxBits of where it lies: its interval (c, c + 1) / 2^k is 1 / c of that.
bool isolatePositive(const fmpz_poly_t p, slong scale, long maxBits, IsolationBudget& budget,
                     std::vector<IsolatingInterval>& roots) {
  Search search{IntPoly(), fmpz_poly_degree(p), budget};
  fmpz_poly_set(search.top.v, p);
  scaleArgument(search.top.v, scale);
  std::vector<Node> stack(1);
  if (!chargeSubdivision(search)) return false;
  stack[0].P = bernsteinOfPolynomial(search.top.v, search.n);
  while (!stack.empty()) {
    Node node = std::move(stack.back());
    stack.pop_back();
    if (node.exactRoot) {
      roots.push_back(intervalOf(node, scale));
      continue;
    }
    if (!chargeSubdivision(search)) return false;
    VariationBounds v = variationsOf(search, node);
    if (v.lower < 0) return false;
    if (v.upper == 1) roots.push_back(intervalOf(node, scale));
    if (v.upper < 2) continue;
    const long closeness = static_cast<long>(fmpz_bits(node.c.v));
    if (closeness > maxBits) return false;
    budget.closestBits = std::max(budget.closestBits, closeness);
    if (!skipTowardsZero(search, node, v)) return false;
    split(search, node, stack);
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
