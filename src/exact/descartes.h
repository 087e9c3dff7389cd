// Real root isolation by Descartes' rule of signs (the bisection of Vincent,
// Collins and Akritas) on exact integer polynomials: FLINT's Taylor shifts
// and exact sign counts, nothing else.
#pragma once

#include <cstdint>
#include <vector>

#include "exact/flint_values.h"

// What root isolation may still spend, in units of about 0.155 ns of CPU
// (the field keeps its old name): each step is charged by its measured
// cost, a Taylor shift of a polynomial of length n with b-bit coefficients
// about n^2 (b / 100 + 40). One budget serves every isolation of an
// analysis.
struct IsolationBudget {
  int64_t limbAdditions = 0;
  // The most bits by which roots were still held together where the
  // isolation split an interval away from 0: its roots lay within
  // 2^-closestBits of their size. Names the cause when the budget runs out.
  long closestBits = 0;
};

// An interval that holds exactly one real root: the open interval between
// low and high, or the single value low when exact.
struct IsolatingInterval {
  Dyadic low;
  Dyadic high;
  bool exact = false;
};

// Appends one interval per real root of q to roots, ascending, and returns
// true; returns false (roots then unspecified) when two roots lie closer
// together than 2^-maxBits of their size, or when the budget runs out
// (then its limbAdditions is below 0).
// REQUIRES: q squarefree, degree at least 1, q(0) != 0.
bool isolateByDescartes(const fmpz_poly_t q, long maxBits, IsolationBudget& budget,
                        std::vector<IsolatingInterval>& roots);

// log2 of a power of two above the absolute value of every root of q, from
// Fujiwara's bound; may be negative.
// REQUIRES: degree at least 1.
slong rootBoundExponent(const fmpz_poly_t q);
