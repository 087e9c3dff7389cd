// Owners of FLINT and Arb values: each one initialises its value when it is
// made and clears it when it goes, so no path through the exact analysis
// leaks, early returns included. Copies are deep; moves swap.
#pragma once

#include <arb.h>
#include <arb_poly.h>
#include <arf.h>
#include <flint/fmpq.h>
#include <flint/fmpq_poly.h>
#include <flint/fmpz.h>
#include <flint/fmpz_poly.h>

// Ops names the library's init, clear, set and swap for S. They are
// wrapped in structs because several are static inline functions, which
// cannot be template arguments of a type that headers share.
template <typename S, typename Ops>
struct FlintValue {
  S v[1];
  FlintValue() { Ops::init(v); }
  FlintValue(const FlintValue& o) {
    Ops::init(v);
    Ops::set(v, o.v);
  }
  FlintValue(FlintValue&& o) noexcept {
    Ops::init(v);
    Ops::swap(v, o.v);
  }
  FlintValue& operator=(const FlintValue& o) {
    if (this != &o) Ops::set(v, o.v);
    return *this;
  }
  FlintValue& operator=(FlintValue&& o) noexcept {
    Ops::swap(v, o.v);
    return *this;
  }
  ~FlintValue() { Ops::clear(v); }
};

struct FmpzOps {
  static void init(fmpz* x) { fmpz_init(x); }
  static void clear(fmpz* x) { fmpz_clear(x); }
  static void set(fmpz* x, const fmpz* y) { fmpz_set(x, y); }
  static void swap(fmpz* x, fmpz* y) { fmpz_swap(x, y); }
};
struct FmpzPolyOps {
  static void init(fmpz_poly_struct* x) { fmpz_poly_init(x); }
  static void clear(fmpz_poly_struct* x) { fmpz_poly_clear(x); }
  static void set(fmpz_poly_struct* x, const fmpz_poly_struct* y) { fmpz_poly_set(x, y); }
  static void swap(fmpz_poly_struct* x, fmpz_poly_struct* y) { fmpz_poly_swap(x, y); }
};
struct FmpqOps {
  static void init(fmpq* x) { fmpq_init(x); }
  static void clear(fmpq* x) { fmpq_clear(x); }
  static void set(fmpq* x, const fmpq* y) { fmpq_set(x, y); }
  static void swap(fmpq* x, fmpq* y) { fmpq_swap(x, y); }
};
struct FmpqPolyOps {
  static void init(fmpq_poly_struct* x) { fmpq_poly_init(x); }
  static void clear(fmpq_poly_struct* x) { fmpq_poly_clear(x); }
  static void set(fmpq_poly_struct* x, const fmpq_poly_struct* y) { fmpq_poly_set(x, y); }
  static void swap(fmpq_poly_struct* x, fmpq_poly_struct* y) { fmpq_poly_swap(x, y); }
};
struct ArfOps {
  static void init(arf_struct* x) { arf_init(x); }
  static void clear(arf_struct* x) { arf_clear(x); }
  static void set(arf_struct* x, const arf_struct* y) { arf_set(x, y); }
  static void swap(arf_struct* x, arf_struct* y) { arf_swap(x, y); }
};
struct ArbOps {
  static void init(arb_struct* x) { arb_init(x); }
  static void clear(arb_struct* x) { arb_clear(x); }
  static void set(arb_struct* x, const arb_struct* y) { arb_set(x, y); }
  static void swap(arb_struct* x, arb_struct* y) { arb_swap(x, y); }
};
struct ArbPolyOps {
  static void init(arb_poly_struct* x) { arb_poly_init(x); }
  static void clear(arb_poly_struct* x) { arb_poly_clear(x); }
  static void set(arb_poly_struct* x, const arb_poly_struct* y) { arb_poly_set(x, y); }
  static void swap(arb_poly_struct* x, arb_poly_struct* y) { arb_poly_swap(x, y); }
};

using BigInt = FlintValue<fmpz, FmpzOps>;
using IntPoly = FlintValue<fmpz_poly_struct, FmpzPolyOps>;
// An exact rational p / q in lowest terms, q > 0.
using Rational = FlintValue<fmpq, FmpqOps>;
// A polynomial with rational coefficients (FLINT's order: coefficient i
// belongs to x^i), kept as an integer polynomial over one denominator.
using RationalPoly = FlintValue<fmpq_poly_struct, FmpqPolyOps>;
// An exact binary fraction m * 2^e.
using Dyadic = FlintValue<arf_struct, ArfOps>;
using Ball = FlintValue<arb_struct, ArbOps>;
using BallPoly = FlintValue<arb_poly_struct, ArbPolyOps>;
