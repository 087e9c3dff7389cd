// Number texts as polyvista-exact reads them.
#include "app/typed_number_text.h"

TypedNumberText readTypedNumber(std::string_view text) {
  TypedNumberText t;
  t.numerator = parseNumberParts(text);
  t.length = t.numerator.length;
  // A fraction needs a numerator, more text after it and a "/" directly after it.
  if (t.length == 0 || t.length >= text.size() || text[t.length] != '/') return t;
  const NumberParts denominator = parseNumberParts(text.substr(t.length + 1));
  // With no number behind the "/", as in "1/x", length stays at the numerator's and the "/" is
  // left unread.
  if (denominator.form == NUMBER_NONE) return t;
  t.fraction = true;
  t.denominator = denominator;
  t.length += 1 + denominator.length;
  return t;
}
