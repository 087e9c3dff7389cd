// Audit of the scan.
//
// How far a row can lie from the point it stands for. A row marks a zero
// (f), an extremum or saddle point (f') or an inflection point (f''); call
// that function g. The search reports a row only after the sign of the
// computed g changed between two positions a < b at most one step apart,
// and every refinement keeps the row inside such a bracket:
//  - zeros: the bracket is halved until its midpoint and left end print
//    alike with 16 digits, or until f at the midpoint is exactly 0 or
//    exactly equal to f at the left end; the last rule can fire in the first
//    halving where f is flat;
//  - extrema: the same rules on the bracket of the sign change of f'; f is
//    flat there, so the "equal values" rule often ends the refinement while
//    the bracket is still nearly a step wide;
//  - inflection points: halved until the bracket stops shrinking, so the row
//    lies within a few units in the last place of the sign change of f''.
// In every case the row lies within one step of a position where the
// computed g changed its sign. The computed sign is the true sign wherever
// |g| exceeds the error E of its evaluation: Horner's scheme with one
// rounding to double per step, on the derived list, whose coefficients carry
// one rounding each, gives 2n * 2^-52 * sum |g_i| |t|^i for a list of n
// coefficients; and the scan's coefficients are the typed ones rounded to
// double, each off by at most 2^-53 of itself, which changes g by at most
// 2^-53 * sum |g_i| |t|^i more: E <= (2n * 2^-52 + 2^-53) * sum |g_i| |t|^i.
// So the sign change lies either at a true root r of g or in the band
// around r where |g| <= E. Near a root of order k, g(r + d) ~ b_k d^k (b_k = g^(k)(r) / k!), and
// the band reaches about N = (E / |b_k|)^(1/k) from r: a few units in the last place for a simple
// root, but 3e-4 for the fourfold zero of (x-1)^4. The reach of a row is
// therefore step + 2N, the factor 2 covering the terms beyond the first
// that the estimate leaves out. A row can only stand for a point that is a
// root of its g: a zero row beside a minimum that is no zero, where f
// comes close to 0 without reaching it, is rounding noise. The search of f and f' always rounds
// coarser than that of f'', but one rule serves all three: the step bounds
// the refinement, N the rounding.
// The order k is exact where the certified multiplicity gives it (a zero of
// multiplicity m is a root of order m - d of the d-th derivative); elsewhere
// it is the first Taylor coefficient at the point that exceeds its own
// rounding error.
#include "exact/scan_audit.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "exact/point_labels.h"

namespace {

// The derivative (0, 1 or 2) whose roots the labels mark.
std::vector<int> derivativesOfLabels(uint32_t labels) {
  std::vector<int> orders;
  if ((labels & LABEL_ZERO) != 0) orders.push_back(0);
  if ((labels & (LABEL_MAXIMUM | LABEL_MINIMUM | LABEL_SADDLE)) != 0) orders.push_back(1);
  if ((labels & LABEL_INFLECTION) != 0) orders.push_back(2);
  // A row on which nothing was forced still ends a refinement of f or f'.
  if (orders.empty()) orders = {0, 1};
  return orders;
}

// Taylor coefficients at x of a list (highest power first), made on
// demand: the coefficient of (t - x)^k is the remainder of the (k+1)-th
// synthetic division by (t - x), so the first few cost O(n) each instead of
// O(n^2) for all of them.
struct TaylorExpansion {
  std::vector<long double> a;  // the list, divided `divisions` times
  long double x = 0.0L;
  size_t divisions = 0;
};

// The coefficient of (t - x)^k.
// REQUIRES: k < the length of the list.
long double taylorCoefficient(TaylorExpansion& e, size_t k) {
  const size_t n = e.a.size();
  for (; e.divisions <= k; ++e.divisions) {
    for (size_t j = 1; j < n - e.divisions; ++j)
      e.a[j] += e.x * e.a[j - 1];
  }
  return e.a[n - 1 - k];
}

// The list of the d-th derivative, as the search makes it, for d = 0, 1, 2.
struct DerivedLists {
  Polynomial g[3];
};

DerivedLists deriveLists(const Polynomial& p) {
  DerivedLists lists;
  lists.g[0] = p;
  derivePolynomial(lists.g[0], lists.g[1]);
  derivePolynomial(lists.g[1], lists.g[2]);
  return lists;
}

// Half-width of the band around the point in which the scan's computed g
// (the `derivations`-th derivative) can have the wrong sign.
long double noiseReach(const Polynomial& g, const ExactPoint& point, int derivations, double step) {
  const size_t n = g.coefficients.size();
  if (n < 2) return 0.0L;
  std::vector<long double> c(g.coefficients.begin(), g.coefficients.end());
  std::vector<long double> magnitude(n);
  for (size_t i = 0; i < n; ++i)
    magnitude[i] = std::fabs(c[i]);
  // Horner's rounding, plus the rounding of each typed coefficient to the
  // double the scan computes with (one relative error of 2^-53 each).
  const long double gamma =
      2.0L * static_cast<long double>(n) * std::ldexp(1.0L, -52) + std::ldexp(1.0L, -53);
  const long double underflow = static_cast<long double>(n) * std::ldexp(1.0L, -1074);
  // E over the whole window the row can lie in.
  const long double far = std::fabs(static_cast<long double>(point.x)) + step;
  TaylorExpansion atFar{magnitude, far};
  const long double evaluationError = gamma * taylorCoefficient(atFar, 0) + underflow;

  TaylorExpansion b{c, point.x};
  TaylorExpansion bound{magnitude, std::fabs(point.x)};
  const long double width =
      std::fmax(static_cast<long double>(point.xHigh) - point.xLow,
                std::nextafter(std::fabs(point.x), INFINITY) - std::fabs(point.x));
  size_t order = 0;
  if (point.multiplicity > derivations) {
    order = static_cast<size_t>(point.multiplicity - derivations);
  } else {
    for (size_t k = 1; k < n && order == 0; ++k) {
      long double next =
          k + 1 < n ? (k + 1) * std::fabs(taylorCoefficient(b, k + 1)) * width : 0.0L;
      if (std::fabs(taylorCoefficient(b, k)) > gamma * taylorCoefficient(bound, k) + next)
        order = k;
    }
  }
  if (order == 0 || order >= n) return 0.0L;
  const long double leading = taylorCoefficient(b, order);
  if (leading == 0.0L) return 0.0L;
  return std::pow(evaluationError / std::fabs(leading), 1.0L / static_cast<long double>(order));
}

// True when the point is a root of the d-th derivative as far as its
// labels tell: a zero for f; an extremum or saddle point for f'; for f''
// an inflection or saddle point, and also an extremum, where f'' vanishes
// when the extremum is of higher order.
bool pointCarries(const ExactPoint& point, int d) {
  const uint32_t extremum = LABEL_MAXIMUM | LABEL_MINIMUM | LABEL_SADDLE;
  if (d == 0) return (point.labels & LABEL_ZERO) != 0;
  if (d == 1) return (point.labels & extremum) != 0;
  return (point.labels & (extremum | LABEL_INFLECTION)) != 0;
}

// The reach of a row with the given labels: step plus twice the widest band
// of the derivatives the labels mark.
double reachFromBands(const ExactPoint& point, const long double band[3], uint32_t rowLabels,
                      double step) {
  long double widest = -1.0L;
  for (int d : derivativesOfLabels(rowLabels)) {
    if (pointCarries(point, d)) widest = std::fmax(widest, band[d]);
  }
  // A row whose kinds of point the point does not carry cannot stand for it.
  if (widest < 0.0L) return -1.0;
  return static_cast<double>(step + 2.0L * widest);
}

struct PointBands {
  long double band[3];
};

std::vector<PointBands> bandsOfPoints(const Polynomial& p, const std::vector<ExactPoint>& points,
                                      double step) {
  const DerivedLists lists = deriveLists(p);
  std::vector<PointBands> bands(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    for (int d = 0; d < 3; ++d)
      bands[i].band[d] = noiseReach(lists.g[d], points[i], d, step);
  }
  return bands;
}

}  // namespace

uint32_t labelsOfRowText(const std::string& label) {
  uint32_t labels = 0;
  for (const PointLabelText& l : POINT_LABEL_TEXTS) {
    if (label.find(l.text) != std::string::npos) labels |= l.bit;
  }
  // A saddle point is an inflection point with a horizontal tangent.
  if ((labels & LABEL_SADDLE) != 0) labels |= LABEL_INFLECTION;
  return labels;
}

int agreeingDigits(double x, const ExactPoint& point) {
  constexpr int ALL_DIGITS = 16;
  if (point.xLow == point.xHigh && x == point.xLow) return ALL_DIGITS;
  const long double low = point.xLow, high = point.xHigh;
  // The point lies in [low, high]: its distance from x and its magnitude
  // are bounded by the ends.
  const long double error = std::fmax(std::fabs(x - low), std::fabs(x - high));
  const long double magnitude =
      (low > 0 || high < 0) ? std::fmin(std::fabs(low), std::fabs(high)) : 0.0L;
  if (magnitude == 0.0L) return 0;
  const long double exponent = std::floor(std::log10(magnitude));
  const long double digits = std::floor(exponent + 1.0L - std::log10(2.0L * error));
  return static_cast<int>(std::fmin(std::fmax(digits, 0.0L), ALL_DIGITS));
}

double reachOfRow(const Polynomial& p, const ExactPoint& point, uint32_t rowLabels, double step) {
  return reachFromBands(point, bandsOfPoints(p, {point}, step)[0].band, rowLabels, step);
}

ScanAudit auditRows(const Polynomial& p, const std::vector<ExactPoint>& points,
                    const std::vector<ReportRow>& rows, double step) {
  ScanAudit audit;
  const std::vector<PointBands> bands = bandsOfPoints(p, points, step);
  std::vector<bool> taken(points.size(), false);
  for (const ReportRow& row : rows) {
    AuditedRow a;
    a.row = row;
    a.labels = labelsOfRowText(row.label);
    double nearest = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < points.size(); ++i) {
      const double distance = std::fabs(row.x - points[i].x);
      if (distance < nearest &&
          distance <= reachFromBands(points[i], bands[i].band, a.labels, step)) {
        nearest = distance;
        a.point = static_cast<int>(i);
      }
    }
    if (a.point < 0) {
      a.verdict = VERDICT_NO_SUCH_POINT;
    } else if (taken[static_cast<size_t>(a.point)]) {
      a.verdict = VERDICT_DUPLICATE;
    } else {
      taken[static_cast<size_t>(a.point)] = true;
      const ExactPoint& point = points[static_cast<size_t>(a.point)];
      a.verdict = a.labels == point.labels ? VERDICT_CONFIRMED : VERDICT_LABEL_DIFFERS;
      if (a.verdict == VERDICT_CONFIRMED) a.digits = agreeingDigits(row.x, point);
    }
    audit.rows.push_back(a);
  }
  for (size_t i = 0; i < points.size(); ++i) {
    if (!taken[i]) audit.missed.push_back(static_cast<int>(i));
  }
  return audit;
}

ScanAudit auditScan(const Options& options, const Polynomial& p,
                    const std::vector<ExactPoint>& points) {
  ScanAudit audit = auditRows(p, points, runPointSearch(options, p), options.step);
  std::erase_if(audit.missed, [&](int i) {
    const ExactPoint& point = points[static_cast<size_t>(i)];
    return point.xHigh < options.lower || point.xLow > options.upper;
  });
  return audit;
}
