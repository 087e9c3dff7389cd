// libFuzzer target: small polynomials with rational coefficients, often
// products of repeated factors, with or without an interval, through the
// certified analysis. It aborts when the analysis disagrees with the Sturm
// path of exact/exact_test_support.h: points not ascending or outside the
// interval, an enclosure without its root, labels that do not match the
// signs of f' and f'' beside the point, wrong multiplicities, values or
// counts.
//
// Input bytes: a mode byte (bit 0: an interval follows as two bytes, each a
// signed quarter; bit 1: factors instead of coefficients), then either up
// to 8 coefficients of two bytes (a signed numerator, a denominator 1..8)
// or a signed leading byte and up to 4 factors of three bytes (kind, value,
// power).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "exact/exact_analysis.h"
#include "exact/exact_test_support.h"

namespace {

// Reads the input's bytes; past its end every byte is 0.
struct Bytes {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  uint8_t next() { return at < size ? data[at++] : 0; }
  int nextSigned() { return static_cast<int8_t>(next()); }
};

void multiplyBy(RationalPoly& f, const RationalPoly& factor, int power) {
  for (int k = 0; k < power && fmpq_poly_degree(f.v) + fmpq_poly_degree(factor.v) <= 12; ++k)
    fmpq_poly_mul(f.v, f.v, factor.v);
}

// The factor of the given kind: x - v/4, x^2 + b x + c with small b and c,
// or two roots 2^-20 apart around v/8.
RationalPoly factorOf(int kind, int v) {
  RationalPoly factor;
  fmpq_poly_set_coeff_si(factor.v, 1, 1);
  if (kind == 0) {
    Rational root;
    fmpq_set_si(root.v, -v, 4);
    fmpq_poly_set_coeff_fmpq(factor.v, 0, root.v);
  } else if (kind == 1) {
    fmpq_poly_set_coeff_si(factor.v, 2, 1);
    fmpq_poly_set_coeff_si(factor.v, 1, v % 7);
    fmpq_poly_set_coeff_si(factor.v, 0, (v / 7) % 7);
  } else {
    RationalPoly second = factor;
    Rational root;
    fmpq_set_si(root.v, -v, 8);
    fmpq_poly_set_coeff_fmpq(factor.v, 0, root.v);
    fmpq_set_si(root.v, -(v * (INT64_C(1) << 17) + 1), UWORD(1) << 20);
    fmpq_poly_set_coeff_fmpq(second.v, 0, root.v);
    fmpq_poly_mul(factor.v, factor.v, second.v);
  }
  return factor;
}

RationalPoly polynomialOf(Bytes& in, bool factors) {
  RationalPoly f;
  if (factors) {
    int lead = in.nextSigned();
    fmpq_poly_set_si(f.v, lead == 0 ? 1 : lead);
    for (int count = in.next() % 5; count > 0; --count) {
      int kind = in.next() % 3, v = in.nextSigned(), power = in.next() % 3 + 1;
      multiplyBy(f, factorOf(kind, v), power);
    }
  } else {
    for (int i = in.next() % 9; i >= 0; --i) {
      Rational c;
      int numerator = in.nextSigned();
      fmpq_set_si(c.v, numerator, static_cast<ulong>(in.next() % 8 + 1));
      fmpq_poly_set_coeff_fmpq(f.v, i, c.v);
    }
  }
  return f;
}

[[noreturn]] void fail(const std::string& fault) {
  std::fprintf(stderr, "exact_fuzz: %s\n", fault.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in{data, size};
  uint8_t mode = in.next();
  std::optional<RationalInterval> interval;
  if (mode & 1) {
    interval.emplace();
    fmpq_set_si(interval->lower.v, in.nextSigned(), 4);
    fmpq_set_si(interval->upper.v, in.nextSigned(), 4);
  }
  RationalPoly f = polynomialOf(in, (mode & 2) != 0);

  ExactAnalysis a = analyseExactly(f, interval);
  if (fmpq_poly_is_zero(f.v)) {
    if (a.status != EXACT_ZERO_POLYNOMIAL || !a.points.empty()) fail("the zero polynomial");
    return 0;
  }
  // Without an interval: every root lies within the bound.
  Rational lower, upper;
  if (interval) {
    lower = interval->lower;
    upper = interval->upper;
  } else {
    upper = sturm::rootBound(f);
    fmpq_neg(lower.v, upper.v);
  }
  std::string fault = sturm::faultOf(a, f, lower, upper);
  if (!fault.empty()) fail(fault);
  return 0;
}
