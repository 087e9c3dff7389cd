// Exact input: double coefficients to one integer polynomial.
#include "exact/exact_input.h"

#include <algorithm>
#include <vector>

slong scaleToIntegers(const Polynomial& p, fmpz_poly_t result) {
  const std::vector<double>& c = p.coefficients;
  size_t n = c.size();
  std::vector<BigInt> mantissas(n);
  std::vector<slong> exponents(n, 0);
  slong smallest = WORD_MAX;
  Dyadic value;
  BigInt e;
  for (size_t i = 0; i < n; ++i) {
    if (c[i] == 0.0) continue;
    arf_set_d(value.v, c[i]);
    arf_get_fmpz_2exp(mantissas[i].v, e.v, value.v);
    exponents[i] = fmpz_get_si(e.v);
    smallest = std::min(smallest, exponents[i]);
  }
  fmpz_poly_zero(result);
  if (smallest == WORD_MAX) return 0;
  for (size_t i = 0; i < n; ++i) {
    if (c[i] == 0.0) continue;
    fmpz_mul_2exp(mantissas[i].v, mantissas[i].v, static_cast<ulong>(exponents[i] - smallest));
    fmpz_poly_set_coeff_fmpz(result, static_cast<slong>(n - 1 - i), mantissas[i].v);
  }
  return -smallest;
}
