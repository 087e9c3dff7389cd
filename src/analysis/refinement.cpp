// Refinement: derivative lists, the quick text comparison and the two
// bisections.
#include "analysis/refinement.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/extended.h"
#include "platform/extended_arithmetic.h"
#include "platform/number_text.h"

#ifdef POLYVISTA_VERIFY_SKIPS
#include <cstdio>
#include <cstdlib>
#endif

Derivatives makeDerivatives(const Polynomial& p) {
  Derivatives q;
  q.f = p;
  derivePolynomial(q.f, q.d1);
  derivePolynomial(q.d1, q.d2);
  derivePolynomial(q.d2, q.d3);
  return q;
}

ListValues evaluateLists(const Derivatives& q, double x) {
  ListLanes<1> lists;
  lists.evaluate(q, &x);
  return ListValues{lists.f(0), lists.d1(0), lists.d2(0)};
}

bool sameNumberTextQuick(double a, double b) {
  const bool same = [a, b] {
    if (!std::isfinite(a) || !std::isfinite(b)) return sameNumberText(a, b);
    if (std::signbit(a) != std::signbit(b)) return false;  // only one text starts with "-"
    if (a == b) return true;                               // same sign, same value
    // Equal texts mean both round to the same 16-digit decimal r, so
    // |a - b| <= 10^(X-15) <= 1e-15 * |r| with X the decimal exponent of r,
    // and |r| exceeds max(|a|, |b|) by at most half a unit of the 16th
    // digit. A difference above 2^-48 (3.55e-15) of the larger magnitude
    // therefore means different texts. The extended difference and the
    // scaling by a power of two are accurate far beyond the factor 3.5 of
    // room.
    Extended difference = extendedAbs(Extended(a) - b);
    Extended larger = extendedFmax(extendedAbs(Extended(a)), std::fabs(b));
    if (difference > extendedLdexp(larger, -48)) return false;
    return sameNumberText(a, b);
  }();
#ifdef POLYVISTA_VERIFY_SKIPS
  if (same != sameNumberText(a, b)) {
    std::fprintf(stderr, "quick text comparison wrong for %.17g and %.17g\n", a, b);
    std::abort();
  }
#endif
  return same;
}

namespace {

// (b - a) / 2 rounded once to double: the difference keeps its extended
// precision through the exact halving.
double halfWidth(double a, double b) {
  return static_cast<double>((Extended(b) - a) / 2.0);
}

void applyChangeKind(SearchHit& hit, ChangeKind kind) {
  if (kind == CHANGE_VALUE) hit.f = 0.0;
  if (kind == CHANGE_SLOPE) hit.d1 = 0.0;
}

}  // namespace

template <SameText sameText>
SearchHit refineZeroOrExtremum(const Derivatives& q, LeftEnd left, SearchHit hit, ChangeKind kind) {
  double a = left.a;
  double fa = left.fa;
  double f1a = left.f1a;
  for (;;) {
    double b = hit.x;
    double m = extendedAdd(a, halfWidth(a, b));
    // Once the bracket is two neighbouring doubles whose texts differ, the
    // rounded midpoint can land on b again and the bracket would never
    // change; that stand-still ends the refinement like the text rule.
    if (sameText(m, a) || m == b) {
      hit.x = m;
      applyChangeKind(hit, kind);
      return hit;
    }
    ListValues v = evaluateLists(q, m);
    hit.f = v.f;
    hit.d1 = v.d1;
    hit.d2 = v.d2;
    if (hit.f == 0.0 || hit.f == fa) {
      hit.x = m;
      applyChangeKind(hit, kind);
      return hit;
    }
    bool valueChanged = signOf(hit.f) != signOf(fa);
    if (valueChanged || signOf(hit.d1) != signOf(f1a)) {
      kind = valueChanged ? CHANGE_VALUE : CHANGE_SLOPE;
      hit.x = m;
    } else {
      a = m;
      fa = hit.f;
      f1a = hit.d1;
    }
  }
}

template <SameText sameText>
SearchHit refineInflection(const Derivatives& q, LeftEnd left, SearchHit hit) {
  double a = left.a;
  double f2a = left.f2a;
  double prevHalf = 0.0;
  for (;;) {
    double h = halfWidth(a, hit.x);
    double m = extendedAdd(a, h);
    // The half-width stops shrinking once the bracket cannot narrow in
    // double precision (at the latest when it is 0).
    if (sameText(h, prevHalf)) {
      hit.x = m;
      hit.d2 = 0.0;
      return hit;
    }
    ListValues v = evaluateLists(q, m);
    hit.f = v.f;
    hit.d1 = v.d1;
    hit.d2 = v.d2;
    hit.d3 = evaluatePolynomial(m, q.d3);
    if (signOf(hit.d2) != signOf(f2a)) {
      hit.x = m;
    } else {
      a = m;
      f2a = hit.d2;
    }
    prevHalf = h;
  }
}

template SearchHit refineZeroOrExtremum<sameNumberText>(const Derivatives&, LeftEnd, SearchHit,
                                                        ChangeKind);
template SearchHit refineZeroOrExtremum<sameNumberTextQuick>(const Derivatives&, LeftEnd, SearchHit,
                                                             ChangeKind);
template SearchHit refineInflection<sameNumberText>(const Derivatives&, LeftEnd, SearchHit);
template SearchHit refineInflection<sameNumberTextQuick>(const Derivatives&, LeftEnd, SearchHit);
