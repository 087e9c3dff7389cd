// Typed input: exact rationals from the number texts of the command line.
// Texts are code page 850 (cp850_literal.h).
#include "app/typed_input.h"

#include "app/typed_number_text.h"
#include "exact/typed_number.h"
#include "platform/cp850_literal.h"

namespace {

// Why a number is not read exactly, by the status of its value.
const char* reasonOf(TypedValueStatus status) {
  switch (status) {
    case TYPED_NOT_FINITE:
      return "der Wert ist nicht endlich oder größer als jede Gleitkommazahl."_cp850;
    case TYPED_TOO_SMALL:
      return "der Wert liegt näher an 0 als an jeder Gleitkommazahl außer 0 (polyvista liest 0) "
             "und wird nicht exakt gelesen."_cp850;
    case TYPED_OK:
      break;
  }
  return "";
}

// The exact value of one number argument; a reason when there is none.
void readNumber(const NumberArgument& argument, fmpq_t value, std::vector<std::string>& reasons) {
  const TypedNumberText typed = readTypedNumber(argument.text);
  TypedValueStatus status = exactValueOf(typed.numerator, value);
  if (status == TYPED_OK && typed.fraction) {
    Rational denominator;
    status = exactValueOf(typed.denominator, denominator.v);
    if (status == TYPED_OK && fmpq_is_zero(denominator.v)) {
      fmpq_zero(value);
      reasons.push_back(argument.name + ": der Nenner ist 0.");
      return;
    }
    if (status == TYPED_OK) {
      fmpq_div(value, value, denominator.v);
      // The quotient of two doubles' worth of range can leave that range.
      const double rounded = roundRational(value);
      if (rounded == 0.0 && !fmpq_is_zero(value)) status = TYPED_TOO_SMALL;
      if (rounded == INFINITY || rounded == -INFINITY) status = TYPED_NOT_FINITE;
    }
  }
  if (status == TYPED_OK) return;
  fmpq_zero(value);
  reasons.push_back(argument.name + ": " + reasonOf(status));
}

}  // namespace

TypedInput readTypedInput(const CommandLineDiagnosis& d) {
  TypedInput input;
  const size_t n = d.coefficients.size();
  Rational value;
  for (size_t i = 0; i < n; ++i) {
    readNumber(d.coefficients[i], value.v, input.reasons);
    fmpq_poly_set_coeff_fmpq(input.polynomial.v, static_cast<slong>(n - 1 - i), value.v);
  }
  if (!d.intervalGiven) return input;
  RationalInterval interval;
  readNumber(d.lower, interval.lower.v, input.reasons);
  readNumber(d.upper, interval.upper.v, input.reasons);
  if (fmpq_cmp(interval.upper.v, interval.lower.v) < 0) {
    input.warnings.push_back("Die obere Intervallgrenze " + d.upper.text +
                             " liegt unter der unteren " + d.lower.text +
                             ": das Intervall enthält keinen Punkt."_cp850);
  }
  input.interval = std::move(interval);
  return input;
}
