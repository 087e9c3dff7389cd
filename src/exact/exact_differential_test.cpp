// The certified analysis against a second, independent certified path:
// Sturm sequences and exact rational arithmetic (FLINT's fmpq), no ball
// arithmetic, no Descartes' rule, no squarefree factorisation routine.
// A few hundred random polynomials with multiple, close and rational roots.
#include <flint/fmpq.h>
#include <flint/fmpq_poly.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "exact/exact_analysis.h"
#include "exact/flint_values.h"

namespace {

// d as an exact rational.
Rational rationalOf(double d) {
  Rational r;
  fmpq* v = r.v;
  int e = 0;
  double m = std::frexp(d, &e);  // d = m * 2^e exactly, |m| < 1
  fmpz_set_d(fmpq_numref(v), std::ldexp(m, 60));
  fmpz_one(fmpq_denref(v));
  if (e - 60 >= 0) {
    fmpq_mul_2exp(v, v, static_cast<ulong>(e - 60));
  } else {
    fmpq_div_2exp(v, v, static_cast<ulong>(60 - e));
  }
  return r;
}

RationalPoly fromCoefficients(const std::vector<double>& c) {
  RationalPoly p;
  for (size_t i = 0; i < c.size(); ++i) {
    fmpq_poly_set_coeff_fmpq(p.v, static_cast<slong>(c.size() - 1 - i), rationalOf(c[i]).v);
  }
  return p;
}

RationalPoly derivative(const RationalPoly& p) {
  RationalPoly d;
  fmpq_poly_derivative(d.v, p.v);
  return d;
}

RationalPoly gcdOf(const RationalPoly& a, const RationalPoly& b) {
  RationalPoly g;
  fmpq_poly_gcd(g.v, a.v, b.v);
  return g;
}

RationalPoly quotient(const RationalPoly& a, const RationalPoly& b) {
  RationalPoly q;
  fmpq_poly_div(q.v, a.v, b.v);
  return q;
}

// The roots of p once each.
RationalPoly squarefreePart(const RationalPoly& p) {
  return quotient(p, gcdOf(p, derivative(p)));
}

// The roots of p of odd multiplicity, once each: with A_j the roots of
// multiplicity at least j, they are A_1/A_2 * A_3/A_4 * ...
RationalPoly oddMultiplicityPart(const RationalPoly& p) {
  RationalPoly result, atLeast = p, rest;
  fmpq_poly_one(result.v);
  for (int j = 1; fmpq_poly_degree(atLeast.v) >= 1; ++j) {
    RationalPoly next = gcdOf(atLeast, derivative(atLeast));
    RationalPoly exactlyFromJ = quotient(squarefreePart(atLeast), squarefreePart(next));
    // exactlyFromJ holds the roots of multiplicity exactly j.
    if (j % 2 == 1) fmpq_poly_mul(result.v, result.v, exactlyFromJ.v);
    atLeast = next;
  }
  return result;
}

int signAt(const RationalPoly& p, const Rational& x) {
  Rational value;
  fmpq_poly_evaluate_fmpq(value.v, p.v, x.v);
  return fmpq_sgn(value.v);
}

// Sturm's theorem: for squarefree p the sign changes of the Sturm sequence
// drop by one exactly when x passes a root, so V(a) - V(b) counts the roots
// in (a, b].
int sturmVariations(const std::vector<RationalPoly>& sequence, const Rational& x) {
  int changes = 0, last = 0;
  for (const RationalPoly& s : sequence) {
    int sign = signAt(s, x);
    if (sign == 0) continue;
    if (last != 0 && sign != last) ++changes;
    last = sign;
  }
  return changes;
}

// Distinct roots of p in the closed interval [a, b].
int countRoots(const RationalPoly& p, const Rational& a, const Rational& b) {
  if (fmpq_poly_is_zero(p.v)) return -1;
  if (fmpq_cmp(a.v, b.v) > 0) return 0;
  RationalPoly s = squarefreePart(p);
  if (fmpq_poly_degree(s.v) < 1) return 0;
  std::vector<RationalPoly> sequence{s, derivative(s)};
  while (fmpq_poly_degree(sequence.back().v) >= 1) {
    RationalPoly r;
    fmpq_poly_rem(r.v, sequence[sequence.size() - 2].v, sequence.back().v);
    fmpq_poly_neg(r.v, r.v);
    if (fmpq_poly_is_zero(r.v)) break;
    sequence.push_back(r);
  }
  return sturmVariations(sequence, a) - sturmVariations(sequence, b) + (signAt(s, a) == 0 ? 1 : 0);
}

Rational midpoint(const Rational& a, const Rational& b) {
  Rational m;
  fmpq_add(m.v, a.v, b.v);
  fmpq_div_2exp(m.v, m.v, 1);
  return m;
}

// The bounds of the reals that round to x: halfway to its neighbours.
Rational halfwayTo(double x, double towards) {
  return midpoint(rationalOf(x), rationalOf(std::nextafter(x, towards)));
}

// Narrows [a, b], which holds exactly one root of squarefree s, until it is
// 2^-bits wide or exact. A simple root is where s changes sign.
void refine(const RationalPoly& s, Rational& a, Rational& b, int bits) {
  if (signAt(s, a) == 0) b = a;
  if (signAt(s, b) == 0) a = b;
  int signA = signAt(s, a);
  for (int i = 0; i < bits && fmpq_cmp(a.v, b.v) != 0; ++i) {
    Rational m = midpoint(a, b);
    int sign = signAt(s, m);
    if (sign == 0) {
      a = b = m;
    } else if (sign == signA) {
      a = m;
    } else {
      b = m;
    }
  }
}

struct Checker {
  RationalPoly f, f1, f2;
  std::string name;

  // Checks one point whose exact root is the one root of g in
  // [xLow, xHigh]; returns a tight rational enclosure [a, b] of it.
  void locate(const RationalPoly& g, const ExactPoint& p, Rational& a, Rational& b) {
    a = rationalOf(p.xLow);
    b = rationalOf(p.xHigh);
    ASSERT_EQ(countRoots(g, a, b), 1) << name << " x=" << p.x;
    refine(squarefreePart(g), a, b, 96);
    // x is the nearest double: the root lies within half a step of it.
    EXPECT_GE(fmpq_cmp(a.v, halfwayTo(p.x, -INFINITY).v), 0) << name << " x=" << p.x;
    EXPECT_LE(fmpq_cmp(b.v, halfwayTo(p.x, INFINITY).v), 0) << name << " x=" << p.x;
  }

  void checkPoint(const ExactPoint& p) {
    const RationalPoly& g = (p.labels & LABEL_ZERO) ? f : (p.labels & LABEL_INFLECTION) ? f2 : f1;
    Rational a, b;
    locate(g, p, a, b);
    if (::testing::Test::HasFatalFailure()) return;
    // A little room on both sides, free of any other root of f, f', f''.
    Rational room = rationalOf(std::ldexp(1.0, -120)), left, right;
    fmpq_sub(left.v, a.v, room.v);
    fmpq_add(right.v, b.v, room.v);

    bool critical = countRoots(f1, left, right) == 1;
    int below = signAt(f1, left), above = signAt(f1, right);
    EXPECT_EQ((p.labels & LABEL_MINIMUM) != 0, critical && below < 0 && above > 0) << name;
    EXPECT_EQ((p.labels & LABEL_MAXIMUM) != 0, critical && below > 0 && above < 0) << name;
    EXPECT_EQ((p.labels & LABEL_SADDLE) != 0, critical && below == above) << name;
    bool bends = countRoots(f2, left, right) == 1 && signAt(f2, left) != signAt(f2, right);
    EXPECT_EQ((p.labels & LABEL_INFLECTION) != 0, bends) << name;
    EXPECT_EQ((p.labels & LABEL_ZERO) != 0, countRoots(f, left, right) == 1) << name;

    // The multiplicity: f and its derivatives below it vanish, the next not.
    int multiplicity = 0;
    for (RationalPoly d = f; countRoots(d, left, right) == 1; d = derivative(d))
      ++multiplicity;
    EXPECT_EQ(p.multiplicity, multiplicity) << name;

    if (p.labels & LABEL_ZERO) {
      EXPECT_EQ(p.y, 0.0) << name;
    } else {
      // f(a) lies within 2^-100 of f(root): far closer than half a step
      // of y, unless f(root) sat on a rounding bound, which random
      // polynomials do not do.
      Rational value;
      fmpq_poly_evaluate_fmpq(value.v, f.v, a.v);
      EXPECT_GE(fmpq_cmp(value.v, halfwayTo(p.y, -INFINITY).v), 0) << name << " y=" << p.y;
      EXPECT_LE(fmpq_cmp(value.v, halfwayTo(p.y, INFINITY).v), 0) << name << " y=" << p.y;
    }
  }
};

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
  ASSERT_EQ(a.status, EXACT_OK) << name;
  Checker check;
  check.name = name;
  check.f = f;
  check.f1 = derivative(check.f);
  check.f2 = derivative(check.f1);

  // Every point of each kind, and no other.
  RationalPoly inflections = oddMultiplicityPart(check.f2);
  int zeros = 0, critical = 0, bends = 0;
  for (const ExactPoint& p : a.points) {
    zeros += (p.labels & LABEL_ZERO) != 0;
    critical += (p.labels & (LABEL_MINIMUM | LABEL_MAXIMUM | LABEL_SADDLE)) != 0;
    bends += (p.labels & LABEL_INFLECTION) != 0;
  }
  EXPECT_EQ(zeros, countRoots(check.f, lo, hi)) << check.name;
  EXPECT_EQ(critical, std::max(0, countRoots(check.f1, lo, hi))) << check.name;
  EXPECT_EQ(bends, std::max(0, countRoots(inflections, lo, hi))) << check.name;

  for (size_t i = 0; i < a.points.size(); ++i) {
    check.checkPoint(a.points[i]);
    if (i > 0) {
      EXPECT_LE(a.points[i - 1].x, a.points[i].x) << check.name;
    }
  }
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
Rational rootBound(const RationalPoly& f) {
  Rational bound, c, lead;
  const slong n = fmpq_poly_degree(f.v);
  fmpq_poly_get_coeff_fmpq(lead.v, f.v, n);
  for (slong i = 0; i < n; ++i) {
    fmpq_poly_get_coeff_fmpq(c.v, f.v, i);
    fmpq_div(c.v, c.v, lead.v);
    fmpq_abs(c.v, c.v);
    if (fmpq_cmp(c.v, bound.v) > 0) bound = c;
  }
  fmpq_add_si(bound.v, bound.v, 1);
  return bound;
}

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
      Rational high = rootBound(f), low;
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

}  // namespace
