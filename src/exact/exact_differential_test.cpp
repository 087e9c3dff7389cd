// The certified analysis against a second, independent certified path:
// Sturm sequences and exact integer arithmetic (FLINT's fmpz), no ball
// arithmetic, no Descartes' rule, no squarefree factorisation routine.
// A few hundred random polynomials with multiple, close and rational roots,
// and a few of high degree with random coefficients.
#include <flint/fmpq.h>
#include <flint/fmpq_poly.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "exact/exact_analysis.h"
#include "exact/exact_test_support.h"
#include "exact/flint_values.h"

namespace {

using sturm::fromCoefficients;
using sturm::rationalOf;

// Products of random linear and quadratic factors, some of them repeated,
// with small dyadic roots: exact as doubles, rich in multiple roots.
std::vector<double> randomPolynomial(std::mt19937& random) {
  std::uniform_int_distribution<int> small(-6, 6), kind(0, 3), power(1, 3), count(1, 4);
  int lead = small(random);
  std::vector<double> c{static_cast<double>(lead == 0 ? 1 : lead)};
  int factors = count(random);
  for (int i = 0; i < factors && c.size() < 9; ++i) {
    std::vector<double> factor;
    switch (kind(random)) {
      case 0:  // x - k/4
        factor = {1, -small(random) / 4.0};
        break;
      case 1:  // x^2 + b x + c, often irreducible
        factor = {1, static_cast<double>(small(random)), static_cast<double>(small(random))};
        break;
      case 2:  // two roots 2^-20 apart
        factor = {1, -(2 * small(random) + std::ldexp(1.0, -20)),
                  small(random) * (small(random) + std::ldexp(1.0, -20))};
        break;
      default:  // a cubic with random coefficients
        factor = {1, static_cast<double>(small(random)), static_cast<double>(small(random)),
                  static_cast<double>(small(random))};
    }
    for (int k = power(random); k > 0 && c.size() + factor.size() <= 11; --k) {
      std::vector<double> product(c.size() + factor.size() - 1, 0.0);
      for (size_t a = 0; a < c.size(); ++a) {
        for (size_t b = 0; b < factor.size(); ++b)
          product[a + b] += c[a] * factor[b];
      }
      c = product;
    }
  }
  return c;
}

// Checks every point of a against the Sturm path: the counts of each kind in
// [lo, hi], and each point's place, labels, multiplicity and value.
void checkAnalysis(const RationalPoly& f, const Rational& lo, const Rational& hi,
                   const ExactAnalysis& a, const std::string& name) {
  EXPECT_EQ(sturm::faultOf(a, f, lo, hi), "") << name;
}

TEST(ExactDifferential, AgreesWithSturmSequencesOnRandomPolynomials) {
  std::mt19937 random(20261212);
  std::uniform_int_distribution<int> end(-24, 24);
  for (int trial = 0; trial < 300; ++trial) {
    std::vector<double> c = randomPolynomial(random);
    double lower = end(random) / 4.0, upper = end(random) / 4.0;
    if (trial % 5 != 0 && upper < lower) std::swap(lower, upper);
    std::ostringstream name;
    name << "trial " << trial << ": [" << lower << ", " << upper << "]";
    for (double x : c)
      name << " " << x;
    checkAnalysis(fromCoefficients(c), rationalOf(lower), rationalOf(upper),
                  analyseExactly(Polynomial{c}, lower, upper), name.str());
  }
}

Rational fraction(int p, int q) {
  Rational r;
  fmpq_set_si(r.v, p, static_cast<ulong>(q));
  return r;
}

// Products of linear factors with small-denominator roots (k/3, k/7, k/10,
// ...), quadratics with such coefficients, and cubics with decimal
// coefficients (k/1000), some repeated: input as typed, not as doubles.
RationalPoly randomRationalPolynomial(std::mt19937& random) {
  static const int DENOMINATORS[] = {1, 2, 3, 5, 6, 7, 10, 100};
  std::uniform_int_distribution<int> small(-9, 9), kind(0, 2), power(1, 3), count(1, 4),
      denominator(0, 7), decimal(-999, 999);
  RationalPoly f, factor;
  fmpq_poly_set_si(f.v, small(random) == 0 ? 1 : small(random) + 10);
  for (int i = count(random); i > 0; --i) {
    fmpq_poly_zero(factor.v);
    const int kindOfFactor = kind(random);
    const int d = DENOMINATORS[denominator(random)];
    fmpq_poly_set_coeff_si(factor.v, kindOfFactor + 1, 1);
    for (int k = 0; k <= kindOfFactor; ++k) {
      const Rational c =
          kindOfFactor == 2 ? fraction(decimal(random), 1000) : fraction(small(random), d);
      fmpq_poly_set_coeff_fmpq(factor.v, k, c.v);
    }
    for (int k = power(random); k > 0 && fmpq_poly_degree(f.v) + kindOfFactor + 1 <= 10; --k)
      fmpq_poly_mul(f.v, f.v, factor.v);
  }
  return f;
}

// Every real root of f, f' and f'' lies within 1 + max |a_i / a_n| of 0
// (Cauchy's bound for f; Gauss and Lucas for the derivatives).

TEST(ExactDifferential, AgreesWithSturmSequencesOnRationalInput) {
  std::mt19937 random(1712);
  std::uniform_int_distribution<int> end(-30, 30), denominator(1, 7);
  for (int trial = 0; trial < 200; ++trial) {
    const RationalPoly f = randomRationalPolynomial(random);
    char* text = fmpq_poly_get_str_pretty(f.v, "x");
    std::string name = "rational trial " + std::to_string(trial) + ": " + text;
    flint_free(text);
    if (fmpq_poly_degree(f.v) < 1) continue;
    if (trial % 3 == 0) {
      // All real points.
      Rational high = sturm::rootBound(f), low;
      fmpq_neg(low.v, high.v);
      checkAnalysis(f, low, high, analyseExactly(f, std::nullopt), name + " everywhere");
      continue;
    }
    RationalInterval in;
    in.lower = fraction(end(random), denominator(random));
    in.upper = fraction(end(random), denominator(random));
    if (trial % 5 != 0 && fmpq_cmp(in.upper.v, in.lower.v) < 0) std::swap(in.lower, in.upper);
    name += " on [" + std::to_string(fmpq_get_d(in.lower.v)) + ", " +
            std::to_string(fmpq_get_d(in.upper.v)) + "]";
    checkAnalysis(f, in.lower, in.upper, analyseExactly(f, in), name);
  }
}

// Random integer coefficients from -size to size, taken from the engine's
// raw output, which the standard fixes on every platform.
RationalPoly randomIntegerPolynomial(std::mt19937& random, int degree, unsigned size) {
  RationalPoly f;
  for (int i = 0; i <= degree; ++i) {
    const long c = static_cast<long>(random() % (2 * size + 1)) - static_cast<long>(size);
    fmpq_poly_set_coeff_si(f.v, i, i == degree && c == 0 ? 1 : c);
  }
  return f;
}

// Degree and size of the random coefficients. The Sturm path's cost grows
// with about the fourth power of the degree: 0.2 s of CPU at degree 100,
// 1.5 s at 200 (5 s at 300) in a Release build; the sanitizers and an
// emulated processor are many times slower.
#if defined(__SANITIZE_ADDRESS__) || defined(POLYVISTA_EMULATOR)
constexpr std::pair<int, unsigned> HIGH_DEGREES[] = {{100, 1}};
#else
constexpr std::pair<int, unsigned> HIGH_DEGREES[] = {{100, 1}, {200, 1}, {150, 1000}};
#endif

TEST(ExactDifferential, AgreesWithSturmSequencesAtHighDegree) {
  std::mt19937 random(2026);
  for (const auto& [degree, size] : HIGH_DEGREES) {
    const RationalPoly f = randomIntegerPolynomial(random, degree, size);
    Rational high = sturm::rootBound(f), low;
    fmpq_neg(low.v, high.v);
    checkAnalysis(f, low, high, analyseExactly(f, std::nullopt),
                  "degree " + std::to_string(degree));
  }
}

}  // namespace
