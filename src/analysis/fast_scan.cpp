// The fast scan. Where no sign of f, f' or f'' can change, a whole block of
// positions is left out once it is proved that the computed values at every
// position of the block keep the signs of the block's start; everywhere else
// positions are evaluated exactly as the reference scan evaluates them.
#include "analysis/fast_scan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "analysis/scan_step.h"
#include "analysis/skip_proof.h"

#ifdef POLYVISTA_VERIFY_SKIPS
#include <cstdio>
#include <cstdlib>

#include "platform/extended_arithmetic.h"
#endif

namespace {

// Fewer positions than this are not worth a skip test.
constexpr int64_t MIN_SKIP_POSITIONS = 32;
// After failed tests, whole batches are evaluated before the next one; the
// wait doubles up to this many batches.
constexpr int MAX_SKIP_WAIT = 32;
// Block widths tried per test, each half the one before.
constexpr int SKIP_TRIES = 6;

struct SkipPlan {
  bool enabled = false;        // some test can work
  bool taylorEnabled = false;  // the error-bound test works for all three lists
  SignBound bound[3];          // f, f', f''
  DominantBound dominant[3];
};

void prepareSkipPlan(const Derivatives& q, SkipPlan& plan) {
  const Polynomial* lists[3] = {&q.f, &q.d1, &q.d2};
  bool dominantEnabled = true;
  for (int i = 0; i < 3; ++i) {
    prepareSignBound(*lists[i], i, plan.bound[i]);
    prepareDominantBound(*lists[i], plan.dominant[i]);
    dominantEnabled = dominantEnabled && (plan.bound[i].alwaysZero || plan.dominant[i].usable);
  }
  plan.taylorEnabled = plan.bound[0].usable && plan.bound[1].usable && plan.bound[2].usable;
  plan.enabled = plan.taylorEnabled || dominantEnabled;
}

#ifdef POLYVISTA_VERIFY_SKIPS
[[noreturn]] void skipClaimViolated(const char* what, double xa, double xb, double x) {
  std::fprintf(stderr, "skip claim violated (%s): block [%.17g, %.17g], position %.17g\n", what, xa,
               xb, x);
  std::abort();
}

// The leading-term claim is stronger than the sign of the result: every
// partial Horner value has the sign of c_0 x^k.
bool partialSignsDominant(const Polynomial& list, double x) {
  const std::vector<double>& c = list.coefficients;
  size_t first = 0;
  while (first < c.size() && c[first] == 0.0)
    ++first;
  if (first == c.size()) return false;
  double r = c[first];
  int expected = signOf(r);
  for (size_t i = first + 1; i < c.size(); ++i) {
    r = extendedMulAdd(x, r, c[i]);
    if (x < 0.0) expected = -expected;
    if (signOf(r) != expected) return false;
  }
  return true;
}

// Walks the skipped block the slow way: every position by real addition,
// every value by evaluatePolynomial.
void verifySkip(const Derivatives& q, double xa, double xb, int64_t positions, double step,
                const int* signs, const bool* byLeadingTerm) {
  const Polynomial* lists[3] = {&q.f, &q.d1, &q.d2};
  double x = xa;
  for (int64_t j = 1; j <= positions; ++j) {
    x = extendedAdd(x, step);
    double f = evaluatePolynomial(x, q.f);
    if (f == 0.0 || signOf(f) != signs[0]) skipClaimViolated("sign of f", xa, xb, x);
    if (signOf(evaluatePolynomial(x, q.d1)) != signs[1]) skipClaimViolated("sign of f'", xa, xb, x);
    if (signOf(evaluatePolynomial(x, q.d2)) != signs[2]) {
      skipClaimViolated("sign of f''", xa, xb, x);
    }
    for (int i = 0; i < 3; ++i) {
      if (byLeadingTerm[i] && !partialSignsDominant(*lists[i], x)) {
        skipClaimViolated("partial values of the leading term", xa, xb, x);
      }
    }
  }
  if (x != xb) skipClaimViolated("block end position", xa, xb, x);
}
#endif

// The width at which the Taylor terms that pull towards zero, each taken
// alone, would eat up nine tenths of the value: a guess only, the test
// decides. Double precision is plenty for it.
double guessWidth(const long double* taylor, int degree, int sign) {
  double value = static_cast<double>(sign * taylor[0]);
  if (!(value > 0.0)) return 0.0;
  double width = INFINITY;
  for (int k = 1; k <= std::min(degree, 3); ++k) {
    double pull = static_cast<double>(-sign * taylor[k]);
    if (!(pull > 0.0)) continue;
    double ratio = 0.9 * value / pull;
    width = std::min(width, k == 1 ? ratio : k == 2 ? std::sqrt(ratio) : std::cbrt(ratio));
  }
  return width;
}

// How far from xa the leading term of a list can be expected to settle its
// sign (a guess, as guessWidth): unbounded to the right of a positive xa,
// up to -zoneStart from a negative one; negative when xa is not in the zone.
long double dominantWidth(const DominantBound& bound, double xa) {
  if (!bound.usable) return -1.0L;
  if (bound.degree == 0) return INFINITY;
  if (xa > 0.0) return xa >= bound.zoneStart[1] ? INFINITY : -1.0L;
  return -bound.zoneStart[0] - xa;
}

// Tries to prove a block [xa, xb] of at least MIN_SKIP_POSITIONS steps, with
// xb <= upper, on which every computed f, f', f'' keeps the sign in signs
// and f is never zero. On success xb is the block's last position. Each list
// is settled by its leading term where that is expected to work (far from
// 0, also where values overflow), otherwise by the error bound.
bool trySkip(const SkipPlan& plan, const Derivatives& q, double xa, double upper, double step,
             const int* signs, double& xb) {
  for (int i = 1; i < 3; ++i) {
    if (!plan.bound[i].alwaysZero && signs[i] == 0) return false;
  }
  long double width = static_cast<long double>(upper) - xa;
  bool checked[3];
  bool byLeadingTerm[3];
  bool needTaylor = false;
  for (int i = 0; i < 3; ++i) {
    // A list whose every value is a zero keeps the sign 0 of xa.
    checked[i] = !plan.bound[i].alwaysZero;
    byLeadingTerm[i] = false;
    if (!checked[i]) continue;
    long double reach = dominantWidth(plan.dominant[i], xa);
    byLeadingTerm[i] = reach > 0.0L;
    if (byLeadingTerm[i]) {
      width = std::min(width, reach);
    } else {
      needTaylor = true;
    }
  }
  long double taylor[3][MAX_SKIP_DEGREE + 1];
  if (needTaylor) {
    if (!plan.taylorEnabled) return false;
    taylorCoefficients(plan.bound[0], xa, taylor[0]);
    for (int i = 0; i < 3; ++i) {
      if (!checked[i] || byLeadingTerm[i]) continue;
      if (i > 0) derivedTaylorCoefficients(taylor[0], plan.bound[0].degree, i, taylor[i]);
      width = std::min(
          width, static_cast<long double>(guessWidth(taylor[i], plan.bound[i].degree, signs[i])));
    }
  }
  for (int attempt = 0; attempt < SKIP_TRIES; ++attempt, width *= 0.5L) {
    long double steps = std::floor(width / step);
    if (!(steps >= MIN_SKIP_POSITIONS)) return false;
    int64_t positions = static_cast<int64_t>(std::min(steps, 0x1p52L));
    double end = advanceScanPositions(xa, step, positions);
    if (end > upper) {
      // The increments exceed step where it is not a whole number of ulps.
      width = (static_cast<long double>(upper) - xa) *
              ((static_cast<long double>(positions) - 1) / (static_cast<long double>(end) - xa)) *
              step * 2.0L;
      continue;
    }
    bool proved = true;
    for (int i = 0; i < 3 && proved; ++i) {
      if (!checked[i]) continue;
      proved = byLeadingTerm[i] ? dominantSignProved(plan.dominant[i], xa, end, signs[i])
                                : signProvedSteady(plan.bound[i], taylor[i], xa, end, signs[i]);
    }
    if (!proved) continue;
#ifdef POLYVISTA_VERIFY_SKIPS
    verifySkip(q, xa, end, positions, step, signs, byLeadingTerm);
#else
    (void)q;
#endif
    xb = end;
    return true;
  }
  return false;
}

}  // namespace

SearchHit fastScan(double start, double upper, double step, const Derivatives& q) {
  // Most calls near a cluster of points end within the first batch, so the
  // plan is made only when a skip is first tried.
  SkipPlan plan;
  bool planned = false;
  int wait = 0;
  int nextWait = 1;
  auto skipAfterBatch = [&](double last, const int* signs, double& next) {
    if (!planned) {
      prepareSkipPlan(q, plan);
      planned = true;
    }
    if (!plan.enabled) return;
    if (wait > 0) {
      --wait;
      return;
    }
    // The block starts at the last evaluated position; the batch after it
    // starts at the block's last position, which is evaluated for real, so
    // any bracket handed to a refinement has exactly the reference's left
    // end and values.
    double blockEnd = 0.0;
    if (trySkip(plan, q, last, upper, step, signs, blockEnd)) {
      next = blockEnd;
      nextWait = 1;
    } else {
      wait = nextWait;
      nextWait = std::min(2 * nextWait, MAX_SKIP_WAIT);
    }
  };
  return scanForPoint<sameNumberTextQuick>(start, upper, step, q, skipAfterBatch);
}
