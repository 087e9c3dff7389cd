// The skip decision of the fast scan: for each of f, f', f'' the proof
// that is expected to work at the block's start (the leading term far from
// 0, otherwise the Taylor test), a first block width guessed from the
// Taylor coefficients, and halvings of it until both agree or the block
// gets too short. The verify build walks every skipped block again.
#include "analysis/skip_decision.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/scan_positions.h"
#include "platform/extended.h"
#include "platform/extended_arithmetic.h"

#ifdef POLYVISTA_VERIFY_SKIPS
#include <cstdio>
#include <cstdlib>
#endif

void prepareSkipPlan(const Derivatives& q, SkipPlan& plan) {
  const Polynomial* lists[3] = {&q.f, &q.d1, &q.d2};
  bool leadingTermEnabled = true;
  for (int i = 0; i < 3; ++i) {
    prepareTaylorProof(*lists[i], i, plan.taylor[i]);
    prepareLeadingTermProof(*lists[i], plan.leadingTerm[i]);
    leadingTermEnabled =
        leadingTermEnabled && (plan.taylor[i].alwaysZero || plan.leadingTerm[i].usable);
  }
  plan.taylorEnabled = plan.taylor[0].usable && plan.taylor[1].usable && plan.taylor[2].usable;
  if (plan.taylorEnabled) {
    for (std::vector<Extended>& expansion : plan.expansion)
      expansion.assign(plan.taylor[0].degree + 1, 0.0);
  }
  plan.enabled = plan.taylorEnabled || leadingTermEnabled;
}

namespace {

// Fewer positions than this are not worth a skip test.
constexpr int64_t MIN_SKIP_POSITIONS = 32;
// The Taylor expansion of f costs about d^2 / 2 steps, evaluating a
// position 3d: a block proved by the Taylor test spans at least d / 2
// positions (three times what the expansion costs), or it is not tried.
constexpr int64_t TAYLOR_POSITIONS_PER_DEGREE_DIVISOR = 2;
// Block widths tried per test, each half the one before.
constexpr int SKIP_TRIES = 6;
// Taylor coefficients of f that the first guess of a width needs: up to
// the third of f''.
constexpr int GUESS_COEFFICIENTS = 6;
// A block whose pulling terms and rounding allowance take the whole value
// (see taylorLoad) is never proved.
const Extended MAX_GUESSED_LOAD = 1.0;

#ifdef POLYVISTA_VERIFY_SKIPS
[[noreturn]] void skipClaimViolated(const char* what, double xa, double xb, double x) {
  std::fprintf(stderr, "skip claim violated (%s): block [%.17g, %.17g], position %.17g\n", what, xa,
               xb, x);
  std::abort();
}

// The leading-term claim is stronger than the sign of the result: every
// partial Horner value has the sign of c_0 x^k.
bool partialSignsFollowLeadingTerm(const Polynomial& list, double x) {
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
      if (byLeadingTerm[i] && !partialSignsFollowLeadingTerm(*lists[i], x)) {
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
double guessTaylorWidth(const Extended* taylor, int degree, int sign) {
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

// The first `count` Taylor coefficients at xa of f, into plan.expansion[0],
// and what follows from them for f' and f'' where byTaylor asks for them.
void expandTaylor(SkipPlan& plan, double xa, int count, const bool* byTaylor) {
  taylorCoefficients(plan.taylor[0], xa, count, plan.expansion[0].data());
  for (int i = 1; i < 3; ++i) {
    if (byTaylor[i]) {
      derivedTaylorCoefficients(plan.expansion[0].data(), count - 1, i, plan.expansion[i].data());
    }
  }
}

// How far from xa the leading term of a list can be expected to settle its
// sign (a guess, as guessTaylorWidth): unbounded to the right of a positive
// xa, up to -zoneStart from a negative one; negative when xa is not in the
// zone.
Extended leadingTermWidth(const LeadingTermProof& proof, double xa) {
  if (!proof.usable) return -1.0;
  if (proof.degree == 0) return INFINITY;
  if (xa > 0.0) return xa >= proof.zoneStart[1] ? INFINITY : -1.0;
  return -proof.zoneStart[0] - xa;
}

}  // namespace

// Tries to prove a block [xa, xb] of at least MIN_SKIP_POSITIONS steps (more
// at high degrees where the Taylor test is needed), with
// xb <= upper, on which every computed f, f', f'' keeps the sign in signs
// and f is never zero. On success xb is the block's last position. Each list
// is settled by its leading term where that is expected to work (far from
// 0, also where values overflow), otherwise by the Taylor test.
bool trySkip(SkipPlan& plan, const Derivatives& q, double xa, double upper, double step,
             const int* signs, double& xb) {
  for (int i = 1; i < 3; ++i) {
    if (!plan.taylor[i].alwaysZero && signs[i] == 0) return false;
  }
  Extended width = Extended(upper) - xa;
  bool checked[3];
  bool byLeadingTerm[3];
  bool needTaylor = false;
  for (int i = 0; i < 3; ++i) {
    // A list whose every value is a zero keeps the sign 0 of xa.
    checked[i] = !plan.taylor[i].alwaysZero;
    byLeadingTerm[i] = false;
    if (!checked[i]) continue;
    Extended reach = leadingTermWidth(plan.leadingTerm[i], xa);
    byLeadingTerm[i] = reach > 0.0;
    if (byLeadingTerm[i]) {
      width = extendedMin(width, reach);
    } else {
      needTaylor = true;
    }
  }
  Extended fewest = MIN_SKIP_POSITIONS;
  if (needTaylor) {
    if (!plan.taylorEnabled) return false;
    fewest = std::max<int64_t>(MIN_SKIP_POSITIONS,
                               plan.taylor[0].degree / TAYLOR_POSITIONS_PER_DEGREE_DIVISOR);
    bool byTaylor[3];
    for (int i = 0; i < 3; ++i)
      byTaylor[i] = checked[i] && !byLeadingTerm[i];
    // The guess needs only the first coefficients, and most tests near
    // points end with it; the whole expansion costs a pass per coefficient.
    int full = plan.taylor[0].degree + 1;
    int first = std::min(full, GUESS_COEFFICIENTS);
    expandTaylor(plan, xa, first, byTaylor);
    for (int i = 0; i < 3; ++i) {
      if (!byTaylor[i]) continue;
      // A value lost in its rounding allowance already at xa (noise near
      // clustered zeros) cannot be proved over any block.
      if (!(taylorLoad(plan.taylor[i], plan.expansion[i].data(), xa, 0.0, signs[i]) <
            MAX_GUESSED_LOAD)) {
        return false;
      }
      width = extendedMin(
          width, guessTaylorWidth(plan.expansion[i].data(), plan.taylor[i].degree, signs[i]));
    }
    if (!(extendedFloor(width / step) >= fewest)) return false;
    if (first < full) expandTaylor(plan, xa, full, byTaylor);
    // At high degrees the terms beyond the third and the allowance, which
    // grows as (|xa| + width)^d, can call for a far narrower block than the
    // guess: narrow it until the whole load leaves some of the value before
    // the real tests.
    for (int i = 0; i < 3; ++i) {
      if (!byTaylor[i]) continue;
      while (!(taylorLoad(plan.taylor[i], plan.expansion[i].data(), xa, width, signs[i]) <
               MAX_GUESSED_LOAD)) {
        width *= 0.5;
        if (!(extendedFloor(width / step) >= fewest)) return false;
      }
    }
  }
  for (int attempt = 0; attempt < SKIP_TRIES; ++attempt, width *= 0.5) {
    Extended steps = extendedFloor(width / step);
    if (!(steps >= fewest)) return false;
    int64_t positions = static_cast<int64_t>(extendedMin(steps, 0x1p52));
    double end = advanceScanPositions(xa, step, positions);
    if (end > upper) {
      // The increments exceed step where it is not a whole number of ulps.
      width =
          (Extended(upper) - xa) * ((Extended(positions) - 1) / (Extended(end) - xa)) * step * 2.0;
      continue;
    }
    bool proved = true;
    for (int i = 0; i < 3 && proved; ++i) {
      if (!checked[i]) continue;
      proved = byLeadingTerm[i]
                   ? leadingTermProvesSign(plan.leadingTerm[i], xa, end, signs[i])
                   : taylorProvesSign(plan.taylor[i], plan.expansion[i].data(), xa, end, signs[i]);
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
