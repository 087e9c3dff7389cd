// Real root isolation by Descartes' rule of signs.
#include "exact/descartes.h"

#include <arb_fmpz_poly.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "exact/bernstein_bounds.h"
#include "exact/cluster_newton.h"

namespace {

// Newton's step is tried on a node whose Descartes' bound has stayed the
// same for this many levels, first for a window 2^-NEWTON_FIRST_BITS as
// wide; each success doubles the bits, each failure halves them.
constexpr int NEWTON_AFTER_LEVELS = 3;
constexpr slong NEWTON_FIRST_BITS = 2;

// Deeper than this, Descartes' bound is first tried in balls: exact
// coefficients grow by the degree in bits with every level.
constexpr slong BALL_DEPTH = 32;

// The roots of p(2^scale y) in 0 < y < 1 are searched. A node stands for
// its window c / 2^k < y < (c + cells) / 2^k (cells 1, or 2 for a window
// that Newton's step placed between bisection points), and P for the
// polynomial p(2^scale (c + cells t) / 2^k), whose roots in (0, 1) are the
// roots in that interval; the node holds bounds on P's Bernstein
// coefficients. A node made for a root found exactly at an interval end
// holds none.
struct Node {
  BernsteinBounds P;
  DyadicWindow window;
  bool exactRoot = false;
  // Descartes' bound of the parent when known, -1 otherwise, and for how
  // many levels it has stayed the same.
  long parentCount = -1;
  int steady = 0;
  // Descartes' bound when a test in balls has certified it, else -1.
  long known = -1;
  slong newtonBits = NEWTON_FIRST_BITS;
};

// What every node of one search shares: p(2^scale y) with integer
// coefficients and its derivative, and the budget.
struct Search {
  IntPoly top;
  IntPoly derivative;
  slong n = 0;
  IsolationBudget& budget;
};

// A Taylor shift of P by a number of shiftBits bits; false when the
// budget has run out.
bool chargeShift(IsolationBudget& budget, const fmpz_poly_t P, int64_t shiftBits = 1) {
  return charge(budget, exactShiftCost(P, shiftBits));
}

// One subdivision of P in hardware numbers (or, for empty P, the long
// double work of making bounds). False when the budget has run out.
bool chargeSubdivision(Search& search, const BernsteinBounds& P) {
  return charge(search.budget,
                subdivisionCost(search.n, !P.value.empty() && subdividesInDoubles(P)));
}

// The work on a node besides subdivision and exact or ball tests: reading
// the signs of its bounds.
bool chargeNode(Search& search) {
  return charge(search.budget, nodeCost(search.n));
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
  scaleArgument(P.v, -node.window.k);
  if (!fmpz_is_zero(node.window.c.v)) {
    if (!chargeShift(search.budget, P.v, static_cast<int64_t>(fmpz_bits(node.window.c.v))))
      return -1;
    fmpz_poly_taylor_shift(P.v, P.v, node.window.c.v);
  }
  if (node.window.cells == 2) scaleArgument(P.v, 1);
  fmpz_poly_reverse(R.v, P.v, search.n + 1);
  if (!chargeShift(search.budget, R.v)) return -1;
  BigInt one;
  fmpz_one(one.v);
  fmpz_poly_taylor_shift(R.v, R.v, one.v);
  node.P = bernsteinOfDescartesPolynomial(R.v, search.n);
  return signVariations(R.v);
}

// Charges the budget for ballVariations on the window at the precision;
// false when it has run out.
bool chargeBalls(Search& search, const DyadicWindow& window, slong precision) {
  return charge(search.budget,
                ballShiftCost(search.n, precision, static_cast<slong>(fmpz_bits(window.c.v)),
                              std::abs(fmpz_poly_max_bits(search.top.v))));
}

// An evaluation of top in balls at the precision.
bool chargeEvaluation(Search& search, slong precision) {
  return charge(search.budget, evaluationCost(search.n, precision));
}

// Whether the bounds settle what the search needs: that the bound is 0 or
// 1, or that it is not.
bool settles(const VariationBounds& v) {
  return v.lower >= 2 || v.lower == v.upper;
}

// Bounds on Descartes' bound for the node from balls at doubling
// precision, starting where count close roots would be told apart, that
// settle what the search needs; node.P gets their Bernstein coefficients.
// Balls are tried while they stay below half the bits of the exact
// integers; {0, LONG_MAX} when none settles. lower -1: the budget ran out.
VariationBounds ballVariationsOf(Search& search, Node& node, long count) {
  const slong topBits = std::abs(fmpz_poly_max_bits(search.top.v));
  const slong exactBits = topBits + search.n * (node.window.k + 1);
  slong precision = topBits + 2 * search.n + count * (node.window.k + 2) + 64;
  for (; precision < exactBits / 2; precision *= 2) {
    if (!chargeBalls(search, node.window, precision)) return {-1, -1};
    BernsteinBounds P;
    VariationBounds v = ballVariations(search.top.v, node.window, precision, P);
    if (settles(v)) {
      node.P = std::move(P);
      return v;
    }
  }
  return {0, LONG_MAX};
}

// Bounds on Descartes' bound for the node; known exactly when it is 0 or
// 1, or when the coefficients' signs leave it open whether it is.
// lower -1: the budget ran out.
VariationBounds variationsOf(Search& search, Node& node) {
  if (node.known >= 0) return {node.known, node.known};
  VariationBounds v{0, LONG_MAX};
  if (!node.P.value.empty()) v = signVariations(node.P);
  if (settles(v)) return v;
  if (node.window.k > BALL_DEPTH) {
    v = ballVariationsOf(search, node, std::max(node.parentCount, 2L));
    if (v.lower < 0 || settles(v)) return v;
  }
  long exact = exactVariations(search, node);
  return {exact, exact};
}

// Newton's step for a node whose count roots have stayed together: moves
// the node to the proposed window when balls certify Descartes' bound
// count there. The bound is subadditive over subintervals and their ends'
// roots, so the rest of the node then holds no root. False when the step
// fails; the budget may have run out then (limbAdditions below 0).
bool newtonStep(Search& search, Node& node, long count, long maxBits) {
  // The step evaluates top and its derivative at about the precision that
  // newtonWindow starts with.
  const slong precision = std::abs(fmpz_poly_max_bits(search.top.v)) + search.n +
                          count * (node.window.k + 2) + node.newtonBits + 64;
  if (!chargeEvaluation(search, precision) || !chargeEvaluation(search, precision)) return false;
  DyadicWindow target;
  if (!newtonWindow(search.top.v, search.derivative.v, node.window, count, node.newtonBits,
                    target)) {
    return false;
  }
  if (static_cast<long>(fmpz_bits(target.c.v)) > maxBits + 1) return false;
  Node moved;
  moved.window = std::move(target);
  VariationBounds v = ballVariationsOf(search, moved, count);
  if (v.lower < count) return false;
  moved.known = count;
  moved.parentCount = count;
  moved.steady = node.steady;
  moved.newtonBits = 2 * node.newtonBits;
  node = std::move(moved);
  return true;
}

// The sign of p(2^scale y) at y = m / 2^j, computed exactly: at this
// precision no ball grows. 2 when the budget has run out.
int signAtDyadic(Search& search, const fmpz_t m, slong j) {
  Ball y, value;
  arb_set_fmpz(y.v, m);
  arb_mul_2exp_si(y.v, y.v, -j);
  slong perPower = static_cast<slong>(fmpz_bits(m)) + j;
  slong precision = std::abs(fmpz_poly_max_bits(search.top.v)) + search.n * perPower +
                    static_cast<slong>(FLINT_BIT_COUNT(search.n + 1)) + 64;
  if (!chargeEvaluation(search, precision)) return 2;
  arb_fmpz_poly_evaluate_arb(value.v, search.top.v, y.v, precision);
  if (arb_is_positive(value.v)) return 1;
  if (arb_is_negative(value.v)) return -1;
  return 0;
}

// (c + offset) * 2^(scale - k): a point of the node's interval, in x.
void endOf(arf_t result, const Node& node, slong offset, slong scale) {
  BigInt m;
  fmpz_add_si(m.v, node.window.c.v, offset);
  arf_set_fmpz(result, m.v);
  arf_mul_2exp_si(result, result, scale - node.window.k);
}

IsolatingInterval intervalOf(const Node& node, slong scale) {
  IsolatingInterval r;
  endOf(r.low.v, node, 0, scale);
  if (node.exactRoot) {
    arf_set(r.high.v, r.low.v);
    r.exact = true;
  } else {
    endOf(r.high.v, node, node.window.cells, scale);
  }
  return r;
}

// 1 when the middle of the node's interval is a root, else 0: from the
// bounds when they exclude it, else exactly. -1 when the budget has run
// out.
int middleIsRoot(Search& search, const Node& node, const BernsteinBounds& left) {
  if (!left.value.empty() && std::fabs(left.value.back()) > left.error.back()) return 0;
  BigInt m;
  fmpz_mul_2exp(m.v, node.window.c.v, 1);
  fmpz_add_ui(m.v, m.v, static_cast<ulong>(node.window.cells));
  const int sign = signAtDyadic(search, m.v, node.window.k + 1);
  if (sign == 2) return -1;
  return sign == 0 ? 1 : 0;
}

// The halves of a node's interval; a root exactly in the middle becomes a
// node of its own, between them. count is the node's Descartes' bound when
// known, else -1. False when the budget has run out.
bool split(Search& search, const Node& node, long count, std::vector<Node>& stack) {
  Node left, right;
  if (!node.P.value.empty()) subdivide(node.P, 1, &left.P, &right.P);
  if (node.window.cells == 2) {
    fmpz_set(left.window.c.v, node.window.c.v);
    left.window.k = right.window.k = node.window.k;
  } else {
    fmpz_mul_2exp(left.window.c.v, node.window.c.v, 1);
    left.window.k = right.window.k = node.window.k + 1;
  }
  fmpz_add_ui(right.window.c.v, left.window.c.v, 1);
  for (Node* half : {&left, &right}) {
    half->parentCount = count;
    half->steady = node.steady;
    half->newtonBits = node.newtonBits;
  }
  const int rootInMiddle = middleIsRoot(search, node, left.P);
  if (rootInMiddle < 0) return false;
  if (rootInMiddle == 1 && !left.P.value.empty()) {
    setEndToZero(left.P, true);
    setEndToZero(right.P, false);
  }
  stack.push_back(std::move(right));  // the stack is worked from its back
  if (rootInMiddle == 1) {
    Node middle;
    fmpz_set(middle.window.c.v, stack.back().window.c.v);
    middle.window.k = stack.back().window.k;
    middle.exactRoot = true;
    stack.push_back(std::move(middle));
  }
  stack.push_back(std::move(left));
  return true;
}

// The bounds on (0, 2^-s) of a node at the left end of the search, as
// a node of their own; computed exactly when hardware numbers cannot.
Node leftPart(const Node& node, slong s) {
  Node part;
  part.window.k = node.window.k + s;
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
  if (!fmpz_is_zero(node.window.c.v)) return true;
  for (slong s = 2;; s *= 2) {
    if (!chargeNode(search)) return false;
    if (s <= 32 && !node.P.value.empty() && !chargeSubdivision(search, node.P)) return false;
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
  Search search{IntPoly(), IntPoly(), fmpz_poly_degree(p), budget};
  fmpz_poly_set(search.top.v, p);
  scaleArgument(search.top.v, scale);
  fmpz_poly_derivative(search.derivative.v, search.top.v);
  if (!charge(budget, searchSetupCost(search.top.v))) return false;
  std::vector<Node> stack(1);
  if (!chargeSubdivision(search, stack[0].P)) return false;
  stack[0].P = bernsteinOfPolynomial(search.top.v, search.n);
  while (!stack.empty()) {
    Node node = std::move(stack.back());
    stack.pop_back();
    if (node.exactRoot) {
      roots.push_back(intervalOf(node, scale));
      continue;
    }
    if (!chargeNode(search)) return false;
    VariationBounds v = variationsOf(search, node);
    if (v.lower < 0) return false;
    if (v.upper == 1) roots.push_back(intervalOf(node, scale));
    if (v.upper < 2) continue;
    const long closeness = static_cast<long>(fmpz_bits(node.window.c.v));
    if (closeness > maxBits) return false;
    budget.closestBits = std::max(budget.closestBits, closeness);
    if (!skipTowardsZero(search, node, v)) return false;
    const long count = v.lower == v.upper ? v.lower : -1;
    node.steady = count == node.parentCount ? node.steady + 1 : 0;
    if (count >= 2 && node.steady >= NEWTON_AFTER_LEVELS) {
      if (newtonStep(search, node, count, maxBits)) {
        stack.push_back(std::move(node));
        continue;
      }
      if (budget.limbAdditions < 0) return false;
      node.newtonBits = std::max<slong>(1, node.newtonBits / 2);
      node.steady = 0;
    }
    if (!node.P.value.empty() && !chargeSubdivision(search, node.P)) return false;
    if (!split(search, node, count, stack)) return false;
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

namespace {

// A lower bound on log2 of the largest absolute value of the roots of the
// polynomial with the coefficients a[0..n] (a[0] the leading one, a[n] != 0),
// less log2(n): |a_i / a_0| <= C(n, i) R^i <= (n R)^i, and a b-bit integer
// lies in [2^(b - 1), 2^b).
slong largestRootBelow(const fmpz* a, slong n, slong step) {
  const slong lead = static_cast<slong>(fmpz_bits(a));
  slong largest = LONG_MIN;
  for (slong i = 1; i <= n; ++i) {
    const fmpz* c = a + i * step;
    if (fmpz_is_zero(c)) continue;
    const slong bits = static_cast<slong>(fmpz_bits(c)) - 1 - lead;
    largest = std::max(largest, bits >= 0 ? bits / i : -ceilDivide(-bits, i));
  }
  return largest - static_cast<slong>(FLINT_BIT_COUNT(static_cast<ulong>(n)));
}

}  // namespace

slong rootSpreadBits(const fmpz_poly_t q) {
  slong low = 0;
  while (low < fmpz_poly_length(q) && fmpz_is_zero(q->coeffs + low))
    ++low;
  const slong n = fmpz_poly_degree(q) - low;
  if (n < 2) return 0;
  // The roots of the reversed polynomial are the inverses.
  const fmpz* first = q->coeffs + low;
  const fmpz* last = q->coeffs + low + n;
  return largestRootBelow(last, n, -1) + largestRootBelow(first, n, 1);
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
