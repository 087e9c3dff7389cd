// Helpers for the tests and benchmarks of the point search: exact texts of
// doubles for failure messages, and polynomials made from their roots or
// from a power.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// The text of v with 17 significant digits: reads back as the same value.
inline std::string exactText(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

// The coefficients of scale * (x - r1) * (x - r2) * ..., highest power
// first, multiplied out in double precision.
inline std::vector<double> productOfRoots(const std::vector<double>& roots, double scale = 1.0) {
  std::vector<double> c{scale};
  for (double r : roots) {
    c.push_back(0.0);
    for (size_t i = c.size() - 1; i > 0; --i)
      c[i] -= r * c[i - 1];
  }
  return c;
}

// x^n + constant, highest power first.
inline std::vector<double> powerPlus(int n, double constant) {
  std::vector<double> c(n + 1, 0.0);
  c[0] = 1.0;
  c[n] = constant;
  return c;
}
