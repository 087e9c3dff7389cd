// The special points as sets of roots: zeros with their multiplicities,
// critical points, inflection points, and roots that f, f' and f'' share.
#include "exact/point_sets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <tuple>
#include <vector>

#include "exact/exact_test_support.h"

namespace {

struct ExpectedSet {
  std::vector<int64_t> q;  // primitive, positive leading coefficient
  int multiplicity;
  int criticalOrder;
  bool inflection;
  bool operator<(const ExpectedSet& o) const {
    return std::tie(q, multiplicity, criticalOrder, inflection) <
           std::tie(o.q, o.multiplicity, o.criticalOrder, o.inflection);
  }
  bool operator==(const ExpectedSet& o) const { return !(*this < o) && !(o < *this); }
};

void PrintTo(const ExpectedSet& s, std::ostream* out) {
  *out << "{";
  for (int64_t c : s.q)
    *out << c << " ";
  *out << "m=" << s.multiplicity << " k=" << s.criticalOrder << " i=" << s.inflection << "}";
}

struct PointSetCase {
  const char* name;
  std::vector<int64_t> f;
  std::vector<ExpectedSet> sets;
};

const PointSetCase CASES[] = {
    {"a line", {2, -1}, {{{2, -1}, 1, 0, false}}},
    {"a parabola", {1, 0, -4}, {{{1, 0, -4}, 1, 0, false}, {{1, 0}, 0, 1, false}}},
    // x^3: a triple zero that is a saddle point; f'' vanishes there too.
    {"x^3", {1, 0, 0, 0}, {{{1, 0}, 3, 2, false}}},
    {"x^4", {1, 0, 0, 0, 0}, {{{1, 0}, 4, 3, false}}},
    // x^3 - x: the zero 0 is also the inflection point.
    {"x^3 - x",
     {1, 0, -1, 0},
     {{{1, 0, -1}, 1, 0, false}, {{3, 0, -1}, 0, 1, false}, {{1, 0}, 1, 0, true}}},
    // (x - 1)^2 (x + 1): a double zero that is an extremum.
    {"double zero",
     {1, -1, -1, 1},
     {{{1, 1}, 1, 0, false}, {{1, -1}, 2, 1, false}, {{3, 1}, 0, 1, false}, {{3, -1}, 0, 0, true}}},
    // x^3 + 1: a saddle point that is no zero.
    {"saddle off the axis", {1, 0, 0, 1}, {{{1, 0, 0, 1}, 1, 0, false}, {{1, 0}, 0, 2, false}}},
    // x^5 + x: f' has no real root; f'' = 20 x^3 changes sign at the zero 0.
    {"triple root of f''",
     {1, 0, 0, 0, 1, 0},
     {{{1, 0, 0, 0, 1}, 1, 0, false}, {{5, 0, 0, 0, 1}, 0, 1, false}, {{1, 0}, 1, 0, true}}},
    // x^6 + x: f'' = 30 x^4 keeps its sign at 0, so 0 is only a zero.
    {"even root of f''",
     {1, 0, 0, 0, 0, 1, 0},
     {{{1, 0, 0, 0, 0, 1, 0}, 1, 0, false}, {{6, 0, 0, 0, 0, 1}, 0, 1, false}}},
};

void PrintTo(const PointSetCase& c, std::ostream* out) {
  *out << c.name;
}

class PointSets : public ::testing::TestWithParam<PointSetCase> {};

TEST_P(PointSets, SplitsTheSpecialPointsByTheirMultiplicities) {
  const PointSetCase& c = GetParam();
  std::vector<ExpectedSet> found;
  for (const PointSet& s : pointSetsOf(integerPolynomial(c.f).v)) {
    found.push_back({primitiveCoefficients(s.q.v), s.multiplicity, s.criticalOrder, s.inflection});
  }
  std::vector<ExpectedSet> expected = c.sets;
  std::sort(found.begin(), found.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(found, expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(PointSets, PointSets, ::testing::ValuesIn(CASES));

}  // namespace
