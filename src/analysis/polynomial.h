// Polynomial: the coefficient list of the analysed polynomial, highest power
// first, and its value, derivative and text forms.
#pragma once

#include <string>
#include <vector>

// c[0]*x^(n-1) + ... + c[n-1]. Never empty; the zero polynomial is {0.0}.
struct Polynomial {
  std::vector<double> coefficients{0.0};
};

// Horner's scheme; each product and sum is formed with a 64-bit significand
// and the running value is rounded to double after every step.
double evaluatePolynomial(double x, const Polynomial& p);

// Three-valued sign of a computed value, as the search compares them: -1, 0
// (either zero, and NaN) or +1.
inline int signOf(double v) {
  return (v > 0.0) - (v < 0.0);
}

// Replaces d with the derivative of p; a constant gives {0.0}.
void derivePolynomial(const Polynomial& p, Polynomial& d);

// The two text forms of a polynomial.
enum PolynomialTextForm {
  POLYNOMIAL_DISPLAY = 1,     // the report's line: " x^2 -2x +3"
  POLYNOMIAL_EXPRESSION = 2,  // for the evaluator: "1*x^2-2*x^1+3"
};

std::string polynomialText(const Polynomial& p, PolynomialTextForm form);
