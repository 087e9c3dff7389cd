// The refusals of the certified analysis as text.
#include "app/exact_refusal.h"

#include "platform/cp850_literal.h"

// Each refusal status has its own sentence, and the degree appears only in the EXACT_TOO_LARGE
// one. The limits come from MAX_EXACT_DEGREE and MAX_ENCLOSURE_BITS, so the text follows those
// constants. Example: degree 1001 gives "Der Grad 1001 liegt über 1000: ...".
std::string exactRefusalText(ExactStatus status, size_t degree) {
  switch (status) {
    case EXACT_TOO_LARGE:
      return "Der Grad " + std::to_string(degree) + " liegt über "_cp850 +
             std::to_string(MAX_EXACT_DEGREE) +
             ": so große Polynome werden nicht exakt untersucht."_cp850;
    case EXACT_TOO_CLOSE:
      return "Punkte dieses Polynoms liegen näher als 2^-"_cp850 +
             std::to_string(MAX_ENCLOSURE_BITS) +
             " ihrer Größe beieinander oder an einer Rundungsgrenze: so enge Punkte werden nicht "
             "exakt untersucht."_cp850;
    case EXACT_TOO_COSTLY_CLOSE:
      return "Punkte dieses Polynoms liegen so nah beieinander, dass ihre exakte Trennung "
             "zu lange bräuchte: sie wird abgebrochen."_cp850;
    case EXACT_TOO_COSTLY_WIDE:
      return "Die Punkte dieses Polynoms reichen über zu viele Größenordnungen: ihre exakte "
             "Trennung bräuchte zu lange und wird abgebrochen."_cp850;
    case EXACT_TOO_COSTLY:
      return "Die exakte Trennung der Punkte dieses Polynoms braucht mehr Rechenzeit, als ihr "
             "zusteht: sie wird abgebrochen."_cp850;
    // Statuses that are no refusal leave the switch and get the empty string, which callers read
    // as "go on with the analysis".
    case EXACT_OK:
    case EXACT_ZERO_POLYNOMIAL:
      break;
  }
  // Also reached by any status value the switch does not list.
  return "";
}
