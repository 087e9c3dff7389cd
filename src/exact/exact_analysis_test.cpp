/*
 * Tests analyseExactly end to end by comparing with exact equality, never with a tolerance. The
 * polynomials come in two kinds: ones given as doubles, with the coefficients highest power first,
 * and ones typed as rational texts. Each case lists its expected points in ascending x, with x and
 * y as the exact values rounded to nearest. expectPoints checks the status, the outside count and
 * every point in order, and expectPoint also checks that xLow and xHigh enclose x. The refusal
 * tests also check which status a case gets and that refused results hold no point.
 */
#include "exact/exact_analysis.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <map>
#include <vector>

namespace {

// Short names for the label bits, so that each expected point fits on one line; a point carrying
// several labels is written with |, as in Z | MIN.
constexpr uint32_t Z = LABEL_ZERO;
constexpr uint32_t MAX = LABEL_MAXIMUM;
constexpr uint32_t MIN = LABEL_MINIMUM;
// A saddle point is also an inflection point.
constexpr uint32_t SAD = LABEL_SADDLE | LABEL_INFLECTION;
constexpr uint32_t INF = LABEL_INFLECTION;

// One expected point, compared with == against the analysis: x and y rounded to nearest, the exact
// label set, and a multiplicity of 0 for a point that is not a zero of f.
struct Expected {
  double x;
  double y;
  uint32_t labels;
  int multiplicity;
};

// 1e-300 x^200 - 1e300.
std::vector<double> degree200() {
  // 201 entries, so index 0 multiplies x^200 and the last entry is the constant; the zeros solve
  // 1e-300 x^200 = 1e300, so x^200 is about 10^600 and x is about ±1000.
  std::vector<double> c(201, 0.0);
  c.front() = 1e-300;
  c.back() = -1e300;
  return c;
}

// x^n - 2 (2^k x - 1)^2: two zeros close around 2^-k, about 2^-(k (n + 2) / 2)
// apart, with a maximum between them; every coefficient is a double.
std::vector<double> closeZeros(int n, int k) {
  std::vector<double> c(static_cast<size_t>(n) + 1, 0.0);
  c[0] = 1;
  // Index i holds the coefficient of x^(n - i); expanding 2 (2^k x - 1)^2 gives 2^(2k+1) x^2 -
  // 2^(k+2) x + 2, and these three terms go in negated at indices n - 2, n - 1 and n, beside the 1
  // of x^n at index 0.
  c[static_cast<size_t>(n) - 2] = -std::ldexp(1.0, 2 * k + 1);
  c[static_cast<size_t>(n) - 1] = std::ldexp(1.0, k + 2);
  c[static_cast<size_t>(n)] = -2;
  return c;
}

// x^n - 2 (1000 x - 1)^2: two zeros 1000^-(n/2) * sqrt(2) / 1000 apart
// around 1/1000, with a maximum between them.
std::vector<double> closeToAThousandth(int n) {
  std::vector<double> c(static_cast<size_t>(n) + 1, 0.0);
  c[0] = 1;
  // As in closeZeros: 2 (1000 x - 1)^2 = 2e6 x^2 - 4000 x + 2, negated into the last three
  // entries; n must be at least 2.
  c[static_cast<size_t>(n) - 2] = -2e6;
  c[static_cast<size_t>(n) - 1] = 4000;
  c[static_cast<size_t>(n)] = -2;
  return c;
}

// Random integers from -1000 to 1000.
std::vector<double> randomDegree200() {
  // 201 entries, 13 rows of 15 and one of 6, so the polynomial has degree 200 with the first entry
  // as the coefficient of x^200.
  return {
      -907, 846,  -584, 504,  452,  -938, -708, 265,  761,  635,  -454, 876,  -977, 416,  -99,
      453,  -658, 471,  -967, -102, -431, -101, -59,  -526, -606, 327,  746,  -753, -386, 442,
      435,  -207, -282, 329,  -794, -51,  -110, -530, 404,  937,  -3,   -398, 315,  465,  -751,
      506,  -714, 767,  -734, -13,  6,    -672, 763,  -612, -216, -2,   679,  945,  -773, 161,
      -539, 120,  378,  330,  608,  -333, 625,  -748, -702, 878,  108,  332,  -514, 284,  534,
      -907, 188,  410,  -270, 605,  -654, -38,  -46,  197,  404,  -407, -423, 805,  -558, -784,
      -596, 467,  -351, 836,  -484, 136,  640,  -261, -865, 690,  980,  667,  -473, 463,  54,
      -294, 950,  55,   -997, -713, 83,   -583, -370, 454,  383,  -858, -960, 968,  -83,  -346,
      -759, -366, -293, 843,  -973, 554,  -465, 320,  766,  -257, -436, -798, -501, -937, 69,
      117,  817,  390,  506,  -122, -566, -19,  990,  -20,  -539, 837,  -906, -592, 42,   850,
      -81,  774,  -860, 590,  883,  332,  -403, 496,  -197, 983,  -919, -949, -973, 628,  942,
      741,  976,  -385, 275,  637,  -899, -480, -706, 619,  -720, -85,  -977, 885,  631,  456,
      -70,  -618, -940, -151, -457, -543, -59,  172,  62,   218,  62,   -568, -727, 923,  637,
      -957, -800, -98,  -95,  -893, 493,
  };
}

// Chebyshev's T_50 with each coefficient rounded to the nearest double (the
// largest are not integers below 2^53).
std::vector<double> chebyshev50AsDoubles() {
  // The coefficients of x^50, x^48, ..., x^0; the odd powers have none.
  // clang-format off
  const double even[] = {
      5.62949953421312e14,   -7.0368744177664e15,    4.13416372043776e16,
      -1.51732604633088e17,  3.90051749953536e17,    -7.462990149110989e17,
      1.1024871811186688e18, -1.2874559606751232e18, 1.206989963132928e18,
      -9.17508630511616e17,  5.688553509172019e17,   -2.884056849055744e17,
      1.195365667700736e17,  -4.038397526016e16,     1.105751703552e16,
      -2.4326537478144e15,   4.24820047872e14,       -5.7930006528e13,
      6.03437568e12,         -4.6615296e11,          2.56384128e10,
      -9.47232e8,            2.1528e7,               -2.6e5,
      1.25e3,                -1.0};
  // clang-format on
  std::vector<double> c;
  // Puts a 0 before every coefficient but the first: the 26 even coefficients become 51 entries
  // from x^50 down to x^0, and each odd power gets 0.
  for (double e : even) {
    if (!c.empty()) c.push_back(0);
    c.push_back(e);
  }
  return c;
}

// Checks a single point. x and y must match exactly. The last three checks allow two cases: xLow
// == x == xHigh when the root is itself a double, or two neighbouring doubles around it.
void expectPoint(const ExactPoint& p, const Expected& expected) {
  EXPECT_EQ(p.x, expected.x);
  EXPECT_EQ(p.y, expected.y);
  EXPECT_EQ(p.labels, expected.labels);
  EXPECT_EQ(p.multiplicity, expected.multiplicity);
  // The enclosure holds x and is at most one step between doubles wide.
  EXPECT_LE(p.xLow, p.x);
  EXPECT_GE(p.xHigh, p.x);
  EXPECT_LE(p.xHigh, std::nextafter(p.xLow, INFINITY));
}

// The ASSERT on the size stops the test before a.points is indexed past its end. SCOPED_TRACE tags
// every failure inside the loop with the index of its point.
void expectPoints(const ExactAnalysis& a, const std::vector<Expected>& points, int64_t outside) {
  EXPECT_EQ(a.status, EXACT_OK);
  EXPECT_EQ(a.outside, outside);
  ASSERT_EQ(a.points.size(), points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE("point " + std::to_string(i));
    expectPoint(a.points[i], points[i]);
  }
}

// Coefficients highest power first, each taken as the exact binary fraction it is, and outside
// counts the special points of f beyond [lower, upper]. For example, 1 0 -100 with an upper end
// just below 10 loses the zero at 10, so outside is 1. The same goes for x^2 - 1 on [1, 1]: it
// keeps the zero 1 but not the zero -1 or the minimum at 0, so outside is 2.
struct ClassicCase {
  const char* name;
  std::vector<double> coefficients;
  double lower;
  double upper;
  std::vector<Expected> points;
  int64_t outside;
};

// Every x and y is the exact value rounded to nearest (checked against
// 600-bit computer algebra, and the cases from x^100 - 2 (1000 x - 1)^2 on
// against exact real-root isolation in rational arithmetic by continued
// fractions); exact roots come out exactly.
const ClassicCase CLASSIC_CASES[] = {
    {"(x-1)^4", {1, -4, 6, -4, 1}, -10, 10, {{1, 0, Z | MIN, 4}}, 0},
    {"x^3", {1, 0, 0, 0}, -10, 10, {{0, 0, Z | SAD, 3}}, 0},
    {"x^3 - 3x^2 + 3x: saddle off the zeros",
     {1, -3, 3, 0},
     -10,
     10,
     {{0, 0, Z, 1}, {1, 1, SAD, 0}},
     0},
    {"-x^3: a saddle falling", {-1, 0, 0, 0}, -1, 1, {{0, 0, Z | SAD, 3}}, 0},
    {"x^4 - 1", {1, 0, 0, 0, -1}, -10, 10, {{-1, 0, Z, 1}, {0, -1, MIN, 0}, {1, 0, Z, 1}}, 0},
    {"-x^4 + 1", {-1, 0, 0, 0, 1}, -10, 10, {{-1, 0, Z, 1}, {0, 1, MAX, 0}, {1, 0, Z, 1}}, 0},
    {"x^5: zero and saddle of odd order 4 in f'",
     {1, 0, 0, 0, 0, 0},
     -1,
     1,
     {{0, 0, Z | SAD, 5}},
     0},
    {"(x^2-1)^2",
     {1, 0, -2, 0, 1},
     -10,
     10,
     {{-1, 0, Z | MIN, 2},
      {-0.57735026918962573, 0.44444444444444442, INF, 0},
      {0, 1, MAX, 0},
      {0.57735026918962573, 0.44444444444444442, INF, 0},
      {1, 0, Z | MIN, 2}},
     0},
    {"(x+1)^2 and (x-1)^2 read alike", {1, 2, 1}, -10, 10, {{-1, 0, Z | MIN, 2}}, 0},
    {"1 -6 11 -6",
     {1, -6, 11, -6},
     -10,
     10,
     {{1, 0, Z, 1},
      {1.4226497308103743, 0.38490017945975052, MAX, 0},
      {2, 0, Z | INF, 1},
      {2.5773502691896257, -0.38490017945975052, MIN, 0},
      {3, 0, Z, 1}},
     0},
    {"1 0 -100 with the zero on the upper end",
     {1, 0, -100},
     -10,
     10,
     {{-10, 0, Z, 1}, {0, -100, MIN, 0}, {10, 0, Z, 1}},
     0},
    {"1 0 -100 with the upper end just below the zero",
     {1, 0, -100},
     -10,
     9.999999999999998,
     {{-10, 0, Z, 1}, {0, -100, MIN, 0}},
     1},
    {"1 0 -4 on [-2, 2]", {1, 0, -4}, -2, 2, {{-2, 0, Z, 1}, {0, -4, MIN, 0}, {2, 0, Z, 1}}, 0},
    {"Wilkinson degree 10",
     {1, -55, 1320, -18150, 157773, -902055, 3416930, -8409500, 12753576, -10628640, 3628800},
     -10,
     10,
     {
         {1, 0, Z, 1},
         {1.2924545660595925, -42900.919951006756, MIN, 0},
         {1.6115540667670629, -24992.77618202602, INF, 0},
         {2, 0, Z, 1},
         {2.3611406497921541, 6555.8993779696348, MAX, 0},
         {2.7515241394381964, 3012.1628000609103, INF, 0},
         {3, 0, Z, 1},
         {3.412567784974919, -2054.8865819028611, MIN, 0},
         {3.8585611763790397, -647.82425683534098, INF, 0},
         {4, 0, Z, 1},
         {4.457526907486101, 1075.1071549399851, MAX, 0},
         {4.9539103340935755, 133.55698036423888, INF, 0},
         {5, 0, Z, 1},
         {5.5, -872.0947265625, MIN, 0},
         {6, 0, Z, 1},
         {6.0460896659064245, 133.55698036423888, INF, 0},
         {6.542473092513899, 1075.1071549399851, MAX, 0},
         {7, 0, Z, 1},
         {7.1414388236209607, -647.82425683534098, INF, 0},
         {7.587432215025081, -2054.8865819028611, MIN, 0},
         {8, 0, Z, 1},
         {8.248475860561804, 3012.1628000609103, INF, 0},
         {8.638859350207845, 6555.8993779696348, MAX, 0},
         {9, 0, Z, 1},
         {9.3884459332329371, -24992.77618202602, INF, 0},
         {9.7075454339404068, -42900.919951006756, MIN, 0},
         {10, 0, Z, 1},
     },
     0},
    {"Chebyshev T8",
     {128, 0, -256, 0, 160, 0, -32, 0, 1},
     -1,
     1,
     {
         {-0.98078528040323043, 0, Z, 1},
         {-0.92387953251128674, -1, MIN, 0},
         {-0.84475060351845632, -0.19358028271511388, INF, 0},
         {-0.83146961230254524, 0, Z, 1},
         {-0.70710678118654757, 1, MAX, 0},
         {-0.56439948100335946, 0.085152681091223467, INF, 0},
         {-0.55557023301960218, 0, Z, 1},
         {-0.38268343236508978, -1, MIN, 0},
         {-0.19818732332546801, -0.025266692420257867, INF, 0},
         {-0.19509032201612828, 0, Z, 1},
         {0, 1, MAX, 0},
         {0.19509032201612828, 0, Z, 1},
         {0.19818732332546801, -0.025266692420257867, INF, 0},
         {0.38268343236508978, -1, MIN, 0},
         {0.55557023301960218, 0, Z, 1},
         {0.56439948100335946, 0.085152681091223467, INF, 0},
         {0.70710678118654757, 1, MAX, 0},
         {0.83146961230254524, 0, Z, 1},
         {0.84475060351845632, -0.19358028271511388, INF, 0},
         {0.92387953251128674, -1, MIN, 0},
         {0.98078528040323043, 0, Z, 1},
     },
     0},
    {"roots 2^-23 apart",
     {1, -2.00000011920928955078125, 1.00000011920928955078125},
     -10,
     10,
     {{1, 0, Z, 1},
      {1.0000000596046448, -3.5527136788005009e-15, MIN, 0},
      {1.0000001192092896, 0, Z, 1}},
     0},
    {"huge roots from tiny and huge coefficients: 2^-1000 x^2 - 2^1000",
     {9.332636185032189e-302, 0, -1.0715086071862673e301},
     -DBL_MAX,
     DBL_MAX,
     {{-1.0715086071862673e+301, 0, Z, 1},
      {0, -1.0715086071862673e+301, MIN, 0},
      {1.0715086071862673e+301, 0, Z, 1}},
     0},
    {"degree 200 from 1e-300 and 1e300",
     degree200(),
     -1e300,
     1e300,
     {{-1000, 0, Z, 1}, {0, -1.0000000000000001e+300, MIN, 0}, {1000, 0, Z, 1}},
     0},
    {"tiny coefficients, exact root", {1e-300, -1e-300}, -10, 10, {{1, 0, Z, 1}}, 0},
    // f(2^-10) = 2^-500; the zeros lie 2^-260.5 to either side.
    {"two zeros 2^-259 apart around a maximum of 2^-500",
     closeZeros(50, 10),
     -1,
     1,
     {{0.0009765625, 0, Z, 1},
      {0.0009765625, 3.054936363499605e-151, MAX, 0},
      {0.0009765625, 0, Z, 1}},
     6},
    // f(1/1000) = 10^-600 rounds to 0; the zeros lie 7.07e-304 to either
    // side, and all three round to the double nearest 1/1000.
    {"two zeros 1.4e-303 apart around 1/1000, the maximum below the doubles",
     closeToAThousandth(200),
     0.0009,
     0.0011,
     {{0.001, 0, Z, 1}, {0.001, 0, MAX, 0}, {0.001, 0, Z, 1}},
     6},
    {"huge coefficients",
     {1e300, 0, -1e300},
     -10,
     10,
     {{-1, 0, Z, 1}, {0, -1.0000000000000001e+300, MIN, 0}, {1, 0, Z, 1}},
     0},
    {"a value beyond the largest double",
     {1, -2e200, 0},
     -1e300,
     1e300,
     {{0, 0, Z, 1},
      {9.9999999999999997e+199, -INFINITY, MIN, 0},
      {1.9999999999999999e+200, 0, Z, 1}},
     0},
    {"a root below the smallest subnormal rounds to 0", {1e300, -1e-300}, -1, 1, {{0, 0, Z, 1}}, 0},
    {"the smallest subnormal as a root",
     {1, -4.9406564584124654e-324},
     -1,
     1,
     {{4.9406564584124654e-324, 0, Z, 1}},
     0},
    {"reversed interval holds nothing", {1, 0, -1}, 1, -1, {}, 3},
    {"one-point interval on a zero", {1, 0, -1}, 1, 1, {{1, 0, Z, 1}}, 2},
    {"one-point interval off every point", {1, 0, -1}, 0.5, 0.5, {}, 3},
    {"no real point", {1, 0, 1}, -10, 10, {{0, 1, MIN, 0}}, 0},
    {"a constant has no point", {5}, -10, 10, {}, 0},
    {"a line has its zero only", {2, -1}, -10, 10, {{0.5, 0, Z, 1}}, 0},
    {"leading zeros do not count",
     {0, 0, 1, 0, -1},
     -10,
     10,
     {{-1, 0, Z, 1}, {0, -1, MIN, 0}, {1, 0, Z, 1}},
     0},
    // f(1/1000) = 10^-300; the zeros lie 7.07e-154 to either side.
    {"x^100 - 2 (1000 x - 1)^2: two zeros 1.4e-153 apart around a maximum",
     closeToAThousandth(100),
     -10,
     10,
     {{-1.1595884061259059, 0, Z, 1},
      {-1.1142015836544295, -2437646.769546627, MIN, 0},
      {-1.0631539850282927, -2264390.7222907143, INF, 0},
      {0.001, 0, Z, 1},
      {0.001, 1e-300, MAX, 0},
      {0.001, 0, Z, 1},
      {1.0631539850282927, -2255885.490410488, INF, 0},
      {1.1141811754855155, -2428733.238485396, MIN, 0},
      {1.1595475897886287, 0, Z, 1}},
     0},
#if !defined(__SANITIZE_ADDRESS__) && !defined(POLYVISTA_EMULATOR)
    // 3 s of CPU in a Release build, many times that under the sanitizers
    // and an emulator. f at the maximum is about 10^-600: y rounds to 0.
    {"x^200 - 2 (1000 x - 1)^2: two zeros 1.4e-303 apart around a maximum",
     closeToAThousandth(200),
     -10,
     10,
     {{-1.0760376287149513, 0, Z, 1},
      {-1.0512946616172643, -2192522.674532254, MIN, 0},
      {-1.0235569338030512, -2099328.5278614135, INF, 0},
      {0.001, 0, Z, 1},
      {0.001, 0, MAX, 0},
      {0.001, 0, Z, 1},
      {1.0235569338030512, -2091140.0723909894, INF, 0},
      {1.0512845606040706, -2184112.357630493, MIN, 0},
      {1.0760174266887559, 0, Z, 1}},
     0},
#endif
    {"random integer coefficients, degree 200",
     randomDegree200(),
     -10,
     10,
     {{-0.934442961239773, 0, Z, 1},
      {-0.7815160171011684, 1079.498968365719, MAX, 0},
      {0.4635404479913389, 0, Z, 1}},
     0},
};

// Runs every classic case with the default isolation budget; SCOPED_TRACE names the case whose
// point or count fails.
TEST(ExactAnalysis, ClassicCasesGiveTheirKnownAnswers) {
  for (const ClassicCase& c : CLASSIC_CASES) {
    SCOPED_TRACE(c.name);
    ExactAnalysis a = analyseExactly(Polynomial{c.coefficients}, c.lower, c.upper);
    expectPoints(a, c.points, c.outside);
  }
}

TEST(ExactAnalysis, ChebyshevT50AsDoublesHasEveryPoint) {
  // Checked like the classic cases: 50 zeros, 49 extrema and 48 inflection
  // points, symmetric about 0 (the rounded coefficients are still even).
  ExactAnalysis a = analyseExactly(Polynomial{chebyshev50AsDoubles()}, -10, 10);
  EXPECT_EQ(a.status, EXACT_OK);
  EXPECT_EQ(a.outside, 0);
  // Counts the points by their exact label set. The expected map has only the four single labels,
  // so no point of this polynomial may carry two of them, such as a zero that is also an extremum.
  std::map<uint32_t, int> kinds;
  for (const ExactPoint& p : a.points)
    ++kinds[p.labels];
  EXPECT_EQ(kinds, (std::map<uint32_t, int>{{Z, 50}, {MAX, 24}, {MIN, 25}, {INF, 48}}));
  // Pairs of an index into the ascending list and its expected point. Index 73 is the middle one
  // of 147, the minimum at 0 with the value -1 (T50's constant term). Index 146 is the last zero,
  // the mirror of index 0.
  const std::pair<size_t, Expected> samples[] = {
      {0, {-0.9995065603657316, 0, Z, 1}},
      {1, {-0.9980267284282716, -1, MIN, 0}},
      {2, {-0.9959634949990704, -0.21664830386760536, INF, 0}},
      {3, {-0.99556196460308, 0, Z, 1}},
      {4, {-0.9921147013144779, 1, MAX, 0}},
      {5, {-0.9880846458478854, 0.12735107170124552, INF, 0}},
      {70, {-0.06279051952931337, 1, MAX, 0}},
      {71, {-0.03142332841032033, 0.0006287769558632699, INF, 0}},
      {72, {-0.03141075907812829, 0, Z, 1}},
      {73, {0, -1, MIN, 0}},
      {74, {0.03141075907812829, 0, Z, 1}},
      {146, {0.9995065603657316, 0, Z, 1}},
  };
  // 147 = 50 zeros + 49 extrema + 48 inflection points; the size is asserted before the samples
  // index into the list.
  ASSERT_EQ(a.points.size(), 147u);
  for (const auto& [index, expected] : samples) {
    SCOPED_TRACE("point " + std::to_string(index));
    expectPoint(a.points[index], expected);
  }
}

TEST(ExactAnalysis, RootsThatAreDoublesHaveAPointEnclosure) {
  // (x - 1)(x - 2)(x - 3): its zeros 1, 2 and 3 are at indices 0, 2 and 4, with the extrema
  // between them.
  ExactAnalysis a = analyseExactly(Polynomial{{1, -6, 11, -6}}, -10, 10);
  ASSERT_EQ(a.points.size(), 5u);
  // An exact root that is a double compares equal to x in encloseInDoubles, so both ends of the
  // enclosure collapse onto x.
  for (size_t i : {0u, 2u, 4u}) {
    EXPECT_EQ(a.points[i].xLow, a.points[i].x);
    EXPECT_EQ(a.points[i].xHigh, a.points[i].x);
  }
  // 2 - 1/sqrt(3) lies strictly between two doubles.
  EXPECT_LT(a.points[1].xLow, a.points[1].xHigh);
}

TEST(ExactAnalysis, RefusesZerosTooCloseToTellApart) {
  // About 2^-5500 apart, beyond 2^-MAX_ENCLOSURE_BITS.
  ExactAnalysis a = analyseExactly(Polynomial{closeZeros(20, 500)}, -1, 1);
  // A refusal clears the points and sets outside to 0, even though the interval [-1, 1] does hold
  // special points.
  EXPECT_EQ(a.status, EXACT_TOO_CLOSE);
  EXPECT_TRUE(a.points.empty());
  EXPECT_EQ(a.outside, 0);
}

TEST(ExactAnalysis, RefusesRootsSpreadTooWideForTheIsolationBudget) {
  // 1e-300 x^20 - 1e300 x^19 + x - 1: one zero near 1e600, one near
  // -(1e-300)^(1/19), so every coefficient scaled to the root bound is
  // thousands of bits long.
  std::vector<double> c(21, 0.0);
  c[0] = 1e-300;
  c[1] = -1e300;
  c[19] = 1;
  c[20] = -1;
  // With the default budget MAX_ISOLATION_WORK the four points in [-2, 2] are found, the first
  // being the zero near -(1e-300)^(1/19).
  ExactAnalysis enough = analyseExactly(Polynomial{c}, -2, 2);
  EXPECT_EQ(enough.status, EXACT_OK);
  ASSERT_EQ(enough.points.size(), 4u);
  EXPECT_EQ(enough.points[0].x, -1.6237767391887218e-16);
  EXPECT_EQ(enough.points[0].labels, LABEL_ZERO);
  // For EXACT_TOO_COSTLY_WIDE, isolationRefusal must find the budget spent and the closest roots
  // no closer than CLOSE_ROOT_BITS allows. It must also find rootSpreadBits of the polynomial
  // above WIDE_ROOT_BITS.
  ExactAnalysis starved = analyseExactly(Polynomial{c}, -2, 2, 1000000);
  EXPECT_EQ(starved.status, EXACT_TOO_COSTLY_WIDE);
  EXPECT_TRUE(starved.points.empty());
}

TEST(ExactAnalysis, NamesCloseZerosWhenTheBudgetRunsOutOnThem) {
  // x^100 - 2 (1000 x - 1)^2: two zeros 1.4e-153 apart near 10^-3. The
  // budget runs out deep in the splits between them, not on the length of
  // the numbers (the other refusal above).
  ExactAnalysis a = analyseExactly(Polynomial{closeToAThousandth(100)}, -1, 1, 30000000);
  EXPECT_EQ(a.status, EXACT_TOO_COSTLY_CLOSE);
  EXPECT_TRUE(a.points.empty());
}

TEST(ExactAnalysis, RefusesTheZeroPolynomialAndHugeDegrees) {
  // -0.0 counts as a zero coefficient too, so both inputs are refused as the zero polynomial
  // rather than analysed as constants.
  EXPECT_EQ(analyseExactly(Polynomial{{0}}, -1, 1).status, EXACT_ZERO_POLYNOMIAL);
  EXPECT_EQ(analyseExactly(Polynomial{{0, 0, -0.0}}, -1, 1).status, EXACT_ZERO_POLYNOMIAL);
  // MAX_EXACT_DEGREE + 2 ones give degree MAX_EXACT_DEGREE + 1, one above the limit, with a
  // leading coefficient that is not 0.
  std::vector<double> huge(MAX_EXACT_DEGREE + 2, 1.0);
  ExactAnalysis a = analyseExactly(Polynomial{huge}, -1, 1);
  EXPECT_EQ(a.status, EXACT_TOO_LARGE);
  EXPECT_TRUE(a.points.empty());
}

}  // namespace

namespace {

// Coefficients as written, highest power first ("-1/2", "3").
RationalPoly typed(const std::vector<const char*>& texts) {
  // The one Rational is reused for every coefficient; fmpq_poly_set_coeff_fmpq takes its value on
  // each pass.
  RationalPoly f;
  Rational c;
  for (size_t i = 0; i < texts.size(); ++i) {
    fmpq_set_str(c.v, texts[i], 10);
    // Text i becomes the coefficient of x^(n - 1 - i), so the first text is the leading
    // coefficient; {"1", "-5/6", "1/6"} is x^2 - 5/6 x + 1/6.
    fmpq_poly_set_coeff_fmpq(f.v, static_cast<slong>(texts.size() - 1 - i), c.v);
  }
  return f;
}

// No check that lower <= upper, because reversed intervals are built on purpose to show that they
// hold no point.
RationalInterval between(const char* lower, const char* upper) {
  RationalInterval in;
  fmpq_set_str(in.lower.v, lower, 10);
  fmpq_set_str(in.upper.v, upper, 10);
  return in;
}

// An interval of nullopt asks for every real special point, however far out, and then outside
// stays 0.
struct RationalCase {
  const char* name;
  std::vector<const char*> coefficients;
  std::optional<RationalInterval> interval;
  std::vector<Expected> points;
  int64_t outside;
};

// x and y are the exact values rounded to nearest (checked with Python's
// fractions and 60-digit decimals).
const RationalCase RATIONAL_CASES[] = {
    {"(x-0.1)(x-0.2)(x-0.3) as typed: zeros exactly 1/10, 1/5, 3/10",
     {"1", "-3/5", "11/100", "-3/500"},
     std::nullopt,
     {{0.1, 0, Z, 1},
      {0.14226497308103742, 0.00038490017945975053, MAX, 0},
      {0.2, 0, Z | INF, 1},
      {0.25773502691896255, -0.00038490017945975053, MIN, 0},
      {0.3, 0, Z, 1}},
     0},
    {"(x-1)(x-1.000000002)",
     {"1", "-1000000001/500000000", "500000001/500000000"},
     std::nullopt,
     {{1, 0, Z, 1}, {1.000000001, -1e-18, MIN, 0}, {1.000000002, 0, Z, 1}},
     0},
    {"x^2 - 0.09 on [-0.3, 0.3]: both ends are zeros",
     {"1", "0", "-9/100"},
     between("-3/10", "3/10"),
     {{-0.3, 0, Z, 1}, {0, -0.09, MIN, 0}, {0.3, 0, Z, 1}},
     0},
    {"-x^3/2 + 3x",
     {"-1/2", "0", "3", "0"},
     std::nullopt,
     {{-2.4494897427831779, 0, Z, 1},
      {-1.4142135623730951, -2.8284271247461903, MIN, 0},
      {0, 0, Z | INF, 1},
      {1.4142135623730951, 2.8284271247461903, MAX, 0},
      {2.4494897427831779, 0, Z, 1}},
     0},
    {"(x-1/3)(x-1/2) on [1/3, 0.4]: the end 1/3 is a zero",
     {"1", "-5/6", "1/6"},
     between("1/3", "2/5"),
     {{0.33333333333333331, 0, Z, 1}},
     2},
    {"(x-1/3)(x-1/2) on [-1, 1/3 - 1e-30]: 1/3 lies just outside",
     {"1", "-5/6", "1/6"},
     between("-1", "333333333333333333333333333333/1000000000000000000000000000000"),
     {},
     3},
    {"x^2 - 1/9 on [1/3, -1/3] holds nothing", {"1", "0", "-1/9"}, between("1/3", "-1/3"), {}, 3},
    {"all real points, however far out: x^2 - 10^40 x",
     {"1", "-10000000000000000000000000000000000000000", "0"},
     std::nullopt,
     {{0, 0, Z, 1}, {5e39, -2.5e79, MIN, 0}, {1e40, 0, Z, 1}},
     0},
};

// The typed fractions are analysed without any rounding to doubles, so zeros such as 1/10 come out
// as the doubles nearest to them.
TEST(ExactAnalysis, RationalInputGivesTheExactPoints) {
  for (const RationalCase& c : RATIONAL_CASES) {
    SCOPED_TRACE(c.name);
    const RationalPoly f = typed(c.coefficients);
    ExactAnalysis a = analyseExactly(f, c.interval);
    // The result keeps the polynomial exactly as typed, and keeps an interval exactly when one was
    // given.
    EXPECT_TRUE(fmpq_poly_equal(a.polynomial.v, f.v));
    EXPECT_EQ(a.interval.has_value(), c.interval.has_value());
    expectPoints(a, c.points, c.outside);
  }
}

TEST(ExactAnalysis, RefusalKeepsTheInput) {
  // Two zero texts make the zero polynomial; the refusal must still return the interval as given,
  // checked through its upper end, 1.
  ExactAnalysis a = analyseExactly(typed({"0", "0"}), between("0", "1"));
  EXPECT_EQ(a.status, EXACT_ZERO_POLYNOMIAL);
  ASSERT_TRUE(a.interval.has_value());
  EXPECT_TRUE(fmpq_is_one(a.interval->upper.v));
}

}  // namespace
