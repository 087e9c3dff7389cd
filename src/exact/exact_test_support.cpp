// Test support for the exact analysis: polynomial tables and the Sturm path.
#include "exact/exact_test_support.h"

#include <flint/fmpq.h>
#include <flint/fmpq_poly.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

BigInt bigIntOf(int64_t v) {
  BigInt r;
  fmpz_set_si(r.v, static_cast<slong>(v >> 32));
  fmpz_mul_2exp(r.v, r.v, 32);
  fmpz_add_ui(r.v, r.v, static_cast<ulong>(v & 0xffffffff));
  return r;
}

int64_t int64Of(const fmpz_t v) {
  BigInt high, low;
  fmpz_fdiv_q_2exp(high.v, v, 32);
  fmpz_fdiv_r_2exp(low.v, v, 32);
  const uint64_t bits = static_cast<uint64_t>(fmpz_get_si(high.v)) << 32 | fmpz_get_ui(low.v);
  return static_cast<int64_t>(bits);
}

IntPoly integerPolynomial(const std::vector<int64_t>& c) {
  IntPoly p;
  for (size_t i = 0; i < c.size(); ++i)
    fmpz_poly_set_coeff_fmpz(p.v, static_cast<slong>(c.size() - 1 - i), bigIntOf(c[i]).v);
  return p;
}

std::vector<int64_t> primitiveCoefficients(const fmpz_poly_t p) {
  IntPoly primitive;
  fmpz_poly_primitive_part(primitive.v, p);
  std::vector<int64_t> c;
  for (slong i = fmpz_poly_degree(primitive.v); i >= 0; --i)
    c.push_back(int64Of(primitive.v->coeffs + i));
  return c;
}

namespace sturm {
namespace {

// b^(len - 1) p(a / b) for the polynomial p of the len coefficients c:
// the integer sum of c_i a^i b^(len - 1 - i), no fraction reduced on the way.
// Split into halves, the sum of the low half times a power of b and the high
// half times a power of a: products of numbers of equal length, which GMP
// multiplies far faster than Horner's scheme its unequal ones at high
// degrees. A b that is a power of two, as at every double and midpoint, is a
// shift.
class HomogeneousValue {
 public:
  explicit HomogeneousValue(const Rational& x)
      : a_(fmpq_numref(x.v)), b_(fmpq_denref(x.v)), shift_(fmpz_val2(b_)) {
    binary_ = fmpz_bits(b_) == static_cast<flint_bitcnt_t>(shift_ + 1);
  }

  void of(fmpz_t result, const fmpz* c, slong len) {
    if (len <= 16) {
      hornerOf(result, c, len);
      return;
    }
    const slong low = len / 2;
    BigInt high;
    of(result, c, low);
    timesPowerOfB(result, len - low);
    of(high.v, c + low, len - low);
    fmpz_addmul(result, high.v, powerOfA(low).v);
  }

 private:
  void hornerOf(fmpz_t result, const fmpz* c, slong len) {
    BigInt term;
    fmpz_set(result, c + len - 1);
    for (slong i = len - 2; i >= 0; --i) {
      fmpz_mul(result, result, a_);
      fmpz_set(term.v, c + i);
      timesPowerOfB(term.v, len - 1 - i);
      fmpz_add(result, result, term.v);
    }
  }

  void timesPowerOfB(fmpz_t x, slong e) {
    if (binary_) {
      fmpz_mul_2exp(x, x, static_cast<ulong>(shift_ * e));
    } else {
      fmpz_mul(x, x, powerOf(b_, e, powersOfB_).v);
    }
  }

  const BigInt& powerOfA(slong e) { return powerOf(a_, e, powersOfA_); }

  static const BigInt& powerOf(const fmpz* base, slong e, std::map<slong, BigInt>& kept) {
    auto [it, added] = kept.try_emplace(e);
    if (added) fmpz_pow_ui(it->second.v, base, static_cast<ulong>(e));
    return it->second;
  }

  const fmpz* a_;
  const fmpz* b_;
  slong shift_;
  bool binary_ = false;
  std::map<slong, BigInt> powersOfA_, powersOfB_;
};

// The sign of c_n x^n + ... + c_0 at x: -1, 0 or 1. b^n p(a / b) has the
// sign of p(a / b), as b > 0.
int signOfIntegerPolynomial(const fmpz* c, slong n, const Rational& x) {
  if (n < 0) return 0;
  BigInt value;
  HomogeneousValue(x).of(value.v, c, n + 1);
  return fmpz_sgn(value.v);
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

// Sturm's theorem: for squarefree p the sign changes of the Sturm sequence
// drop by one exactly when x passes a root, so V(a) - V(b) counts the roots
// in (a, b].
int sturmVariations(const std::vector<IntPoly>& sequence, const Rational& x) {
  int changes = 0, last = 0;
  for (const IntPoly& s : sequence) {
    int sign = signOfIntegerPolynomial(s.v->coeffs, fmpz_poly_degree(s.v), x);
    if (sign == 0) continue;
    if (last != 0 && sign != last) ++changes;
    last = sign;
  }
  return changes;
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

const Rational& largerOf(const Rational& a, const Rational& b) {
  return fmpq_cmp(a.v, b.v) >= 0 ? a : b;
}

const Rational& smallerOf(const Rational& a, const Rational& b) {
  return fmpq_cmp(a.v, b.v) <= 0 ? a : b;
}

struct Checker {
  RationalPoly f, f1, f2;
  Rational lower, upper;
  std::ostringstream faults;

  // The polynomial whose root the point is: f for a zero, f'' for an
  // inflection point that is no critical point, f' otherwise.
  const RationalPoly& rootedIn(const ExactPoint& p) const {
    if (p.labels & LABEL_ZERO) return f;
    if (p.labels & (LABEL_MINIMUM | LABEL_MAXIMUM | LABEL_SADDLE)) return f1;
    return f2;
  }

  // Checks that the point's root is the one root of g in [xLow, xHigh] and
  // in the interval, and that x is its nearest double; sets [a, b] to a
  // tight enclosure of it. False when the root is not there.
  bool locate(const RationalPoly& g, const ExactPoint& p, Rational& a, Rational& b) {
    a = rationalOf(p.xLow);
    b = rationalOf(p.xHigh);
    if (countRoots(g, a, b) != 1) {
      faults << "x=" << p.x << ": [" << p.xLow << ", " << p.xHigh << "] does not hold one root; ";
      return false;
    }
    if (countRoots(g, largerOf(a, lower), smallerOf(b, upper)) != 1)
      faults << "x=" << p.x << ": outside the interval; ";
    refine(squarefreePart(g), a, b, 96);
    if (fmpq_cmp(a.v, halfwayTo(p.x, -INFINITY).v) < 0 ||
        fmpq_cmp(b.v, halfwayTo(p.x, INFINITY).v) > 0)
      faults << "x=" << p.x << ": not the root's nearest double; ";
    return true;
  }

  void expect(bool ok, const ExactPoint& p, const char* what) {
    if (!ok) faults << "x=" << p.x << ": " << what << "; ";
  }

  void checkPoint(const ExactPoint& p) {
    Rational a, b;
    if (!locate(rootedIn(p), p, a, b)) return;
    // A little room on both sides, free of any other root of f, f', f''.
    Rational room = rationalOf(std::ldexp(1.0, -120)), left, right;
    fmpq_sub(left.v, a.v, room.v);
    fmpq_add(right.v, b.v, room.v);

    bool critical = countRoots(f1, left, right) == 1;
    int below = signAt(f1, left), above = signAt(f1, right);
    expect(((p.labels & LABEL_MINIMUM) != 0) == (critical && below < 0 && above > 0), p,
           "minimum label against the signs of f'");
    expect(((p.labels & LABEL_MAXIMUM) != 0) == (critical && below > 0 && above < 0), p,
           "maximum label against the signs of f'");
    expect(((p.labels & LABEL_SADDLE) != 0) == (critical && below == above), p,
           "saddle label against the signs of f'");
    bool bends = countRoots(f2, left, right) == 1 && signAt(f2, left) != signAt(f2, right);
    expect(((p.labels & LABEL_INFLECTION) != 0) == bends, p,
           "inflection label against the signs of f''");
    expect(((p.labels & LABEL_ZERO) != 0) == (countRoots(f, left, right) == 1), p,
           "zero label against f");

    // The multiplicity: f and its derivatives below it vanish, the next not.
    int multiplicity = 0;
    for (RationalPoly d = f; countRoots(d, left, right) == 1; d = derivative(d))
      ++multiplicity;
    expect(p.multiplicity == multiplicity, p, "multiplicity");

    if (p.labels & LABEL_ZERO) {
      expect(p.y == 0.0, p, "y of a zero");
    } else {
      // f(a) lies within 2^-100 of f(root): far closer than half a step
      // of y, unless f(root) sat on a rounding bound, which small
      // polynomials do not do.
      Rational value;
      fmpq_poly_evaluate_fmpq(value.v, f.v, a.v);
      expect(fmpq_cmp(value.v, halfwayTo(p.y, -INFINITY).v) >= 0 &&
                 fmpq_cmp(value.v, halfwayTo(p.y, INFINITY).v) <= 0,
             p, "y is not f's nearest double");
    }
  }

  // Every point of each kind, and no other.
  void checkCounts(const ExactAnalysis& a) {
    int zeros = 0, critical = 0, bends = 0;
    for (const ExactPoint& p : a.points) {
      zeros += (p.labels & LABEL_ZERO) != 0;
      critical += (p.labels & (LABEL_MINIMUM | LABEL_MAXIMUM | LABEL_SADDLE)) != 0;
      bends += (p.labels & LABEL_INFLECTION) != 0;
    }
    if (zeros != countRoots(f, lower, upper)) faults << "count of zeros; ";
    if (critical != std::max(0, countRoots(f1, lower, upper)))
      faults << "count of critical points; ";
    if (bends != std::max(0, countRoots(oddMultiplicityPart(f2), lower, upper)))
      faults << "count of inflection points; ";
  }
};

}  // namespace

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

int signAt(const RationalPoly& p, const Rational& x) {
  // p is its integer numerator over one positive denominator.
  return signOfIntegerPolynomial(fmpq_poly_numref(p.v), fmpq_poly_degree(p.v), x);
}

namespace {

// p divided by its content, a positive number: the same signs everywhere.
void removeContent(IntPoly& p) {
  BigInt content;
  fmpz_poly_content(content.v, p.v);
  if (!fmpz_is_zero(content.v)) fmpz_poly_scalar_divexact_fmpz(p.v, p.v, content.v);
}

// The negated remainder of a divided by b, times a positive number. The
// pseudo-remainder r of FLINT satisfies lc(b)^d a = q b + r, so it is the
// remainder times lc(b)^d.
IntPoly negatedRemainder(const IntPoly& a, const IntPoly& b) {
  IntPoly r;
  ulong d = 0;
  fmpz_poly_pseudo_rem(r.v, &d, a.v, b.v);
  if (fmpz_sgn(fmpz_poly_lead(b.v)) > 0 || d % 2 == 0) fmpz_poly_neg(r.v, r.v);
  removeContent(r);
  return r;
}

// The Sturm sequence of a squarefree integer polynomial s, empty when s is
// a constant: each member the negated remainder of the two before it up to
// a positive factor, which keeps every sign. Dividing out the contents keeps
// the integers as short as the subresultants; the rational remainders grow
// far longer, which made degree 100 take seconds.
std::vector<IntPoly> sturmSequence(const IntPoly& s) {
  std::vector<IntPoly> sequence;
  if (fmpz_poly_degree(s.v) < 1) return sequence;
  sequence.resize(2);
  sequence[0] = s;
  fmpz_poly_derivative(sequence[1].v, s.v);
  removeContent(sequence[1]);
  while (fmpz_poly_degree(sequence.back().v) >= 1) {
    IntPoly r = negatedRemainder(sequence[sequence.size() - 2], sequence.back());
    if (fmpz_poly_is_zero(r.v)) break;
    sequence.push_back(std::move(r));
  }
  return sequence;
}

// The root counter of one squarefree polynomial: its Sturm sequence and the
// sign changes of the sequence at the last few points asked about.
struct RootCounter {
  IntPoly squarefree;                  // primitive, positive leading coefficient
  std::vector<RationalPoly> askedFor;  // polynomials with these roots
  std::vector<IntPoly> sequence;
  std::vector<std::pair<Rational, int>> variations;

  int variationsAt(const Rational& x) {
    for (const auto& [at, count] : variations) {
      if (fmpq_equal(at.v, x.v)) return count;
    }
    if (variations.size() == 16) variations.erase(variations.begin());
    variations.emplace_back(x, sturmVariations(sequence, x));
    return variations.back().second;
  }
};

// The root counter of p's squarefree part. The last few are kept: the
// checks of an analysis count the roots of the same few polynomials, or of
// constant multiples of them, again and again, and at the same points.
RootCounter& rootCounterOf(const RationalPoly& p) {
  static std::vector<RootCounter> kept;
  for (RootCounter& k : kept) {
    for (const RationalPoly& q : k.askedFor) {
      if (fmpq_poly_equal(q.v, p.v)) return k;
    }
  }
  IntPoly s;
  fmpq_poly_get_numerator(s.v, squarefreePart(p).v);
  fmpz_poly_primitive_part(s.v, s.v);
  for (RootCounter& k : kept) {
    if (fmpz_poly_equal(k.squarefree.v, s.v)) {
      k.askedFor.push_back(p);
      return k;
    }
  }
  if (kept.size() == 8) kept.erase(kept.begin());
  kept.push_back(RootCounter{s, {p}, sturmSequence(s), {}});
  return kept.back();
}

}  // namespace

int countRoots(const RationalPoly& p, const Rational& a, const Rational& b) {
  if (fmpq_poly_is_zero(p.v)) return -1;
  if (fmpq_cmp(a.v, b.v) > 0) return 0;
  RootCounter& counter = rootCounterOf(p);
  if (counter.sequence.empty()) return 0;
  const IntPoly& s = counter.squarefree;
  return counter.variationsAt(a) - counter.variationsAt(b) +
         (signOfIntegerPolynomial(s.v->coeffs, fmpz_poly_degree(s.v), a) == 0 ? 1 : 0);
}

// Cauchy's bound 1 + max |a_i / a_n| of each, the largest of them, rounded
// up to a power of two.
Rational rootBound(const RationalPoly& p) {
  Rational bound, term;
  fmpq_one(bound.v);
  for (RationalPoly d = p; fmpq_poly_degree(d.v) >= 1; d = derivative(d)) {
    Rational lead;
    fmpq_poly_get_coeff_fmpq(lead.v, d.v, fmpq_poly_degree(d.v));
    for (slong i = 0; i < fmpq_poly_degree(d.v); ++i) {
      fmpq_poly_get_coeff_fmpq(term.v, d.v, i);
      fmpq_div(term.v, term.v, lead.v);
      fmpq_abs(term.v, term.v);
      fmpq_add_si(term.v, term.v, 1);
      if (fmpq_cmp(term.v, bound.v) > 0) bound = term;
    }
  }
  // A power of two above it: the Sturm path counts fastest at a binary
  // fraction.
  BigInt ceiling;
  fmpz_cdiv_q(ceiling.v, fmpq_numref(bound.v), fmpq_denref(bound.v));
  fmpq_one(bound.v);
  fmpq_mul_2exp(bound.v, bound.v, fmpz_bits(ceiling.v));
  return bound;
}

// With A_j the roots of multiplicity at least j, the roots of odd
// multiplicity are A_1/A_2 * A_3/A_4 * ...
RationalPoly oddMultiplicityPart(const RationalPoly& p) {
  RationalPoly result, atLeast = p;
  fmpq_poly_one(result.v);
  for (int j = 1; fmpq_poly_degree(atLeast.v) >= 1; ++j) {
    RationalPoly next = gcdOf(atLeast, derivative(atLeast));
    // exactlyFromJ holds the roots of multiplicity exactly j.
    RationalPoly exactlyFromJ = quotient(squarefreePart(atLeast), squarefreePart(next));
    if (j % 2 == 1) fmpq_poly_mul(result.v, result.v, exactlyFromJ.v);
    atLeast = next;
  }
  return result;
}

std::string faultOf(const ExactAnalysis& a, const RationalPoly& f, const Rational& lower,
                    const Rational& upper) {
  if (a.status != EXACT_OK) return "status " + std::to_string(a.status);
  Checker check;
  check.f = f;
  check.f1 = derivative(f);
  check.f2 = derivative(check.f1);
  check.lower = lower;
  check.upper = upper;
  check.checkCounts(a);
  for (size_t i = 0; i < a.points.size(); ++i) {
    check.checkPoint(a.points[i]);
    if (i > 0 && !(a.points[i - 1].x <= a.points[i].x)) check.faults << "points not ascending; ";
  }
  return check.faults.str();
}

}  // namespace sturm
