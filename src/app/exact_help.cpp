// The help of polyvista-exact, in code page 850 (cp850_literal.h).
#include "app/exact_help.h"

#include <string>

#include "app/usage_text.h"
#include "exact/verdict_names.h"
#include "platform/cp850_literal.h"
#include "platform/text_output.h"

namespace {

// Where the help lists the verdicts with their meaning.
constexpr const char* VERDICT_LIST = nullptr;

// The body; "%" stands for the program's name as called.
constexpr const char* EXACT_HELP_LINES[] = {
    "",
    "Exakte Kurvendiskussion eines reellen Polynoms: mit ganzen Zahlen und",
    "Intervallarithmetik statt mit gerundeten Gleitkommazahlen entschieden.",
    "",
    "Koeffizientenliste:",
    "",
    "  Die Koeffizienten in absteigender Reihenfolge, durch Leerzeichen getrennt,",
    "  wie bei polyvista:",
    "",
    "          k[x^n] k[x^(n-1)] k[x^(n-2)] ... k[x^(n-n)]",
    "",
    "     Beispiel: Der Aufruf für das Polynom  x^4 -2x^2  lautet:"_cp850,
    "               % 1 0 -2 0 0",
    "",
    "Ausgabe:",
    "",
    "  Alle Nullstellen, Maxima, Minima, Sattelpunkte und Wendepunkte mit x und",
    "  y = f(x), korrekt gerundet auf 16 Stellen. Ein Sattelpunkt ist ein",
    "  Wendepunkt mit waagrechter Tangente und trägt beide Bezeichnungen."_cp850,
    "  Wo es eine exakte Form gibt, folgt sie dem Dezimalwert: rationale Werte",
    "  als gekürzter Bruch (-1/2), Werte aus quadratischen Faktoren mit"_cp850,
    "  Quadratwurzel, z.B.  -0.5773502691896258 = -sqrt(3)/3.",
    "  Danach: Schnittpunkt mit der y-Achse, Symmetrie, Verhalten für"_cp850,
    "  x -> -unendlich und x -> +unendlich, wo f steigt und fällt, wo f"_cp850,
    "  linksgekrümmt und rechtsgekrümmt ist, und der Wertebereich."_cp850,
    "",
    "Optionen:",
    "",
    "          /i <untere Intervallgrenze>,<obere Intervallgrenze>",
    "             Nur die Punkte im geschlossenen Intervall, und die Anzahl der",
    "             Punkte außerhalb. Ohne /i: alle reellen Punkte."_cp850,
    "",
    "          --audit",
    "             Prüft zusätzlich den Suchlauf von polyvista (Intervall /i oder"_cp850,
    "             -10,10, Schrittweite /s, Fortsetzungsabstand /f) Zeile für Zeile:"_cp850,
    VERDICT_LIST,
    "             und nennt die Punkte, die der Suchlauf nicht findet.",
    "             /s und /f wirken nur hier.",
    "",
    "          /g, /w, /1, /2, /3, /n",
    "             Das Grafikfenster wie bei polyvista, mit den Punkten markiert und",
    "             nummeriert; ruht die Maus im Graphen, zeigt die Statuszeile x",
    "             und f(x), nah an einer Markierung deren Punkt. /n: kein Fenster.",
    "",
    "          --json",
    "             Die Ergebnisse als ein JSON-Dokument in UTF-8.",
    "",
    "          /? oder --help",
    "             Diese Hilfe.",
    "",
    "  --audit, --json und --help gelten an jeder Stelle der Befehlszeile. Eine",
    "  unbrauchbare Eingabe wird mit Grund auf der Fehlerausgabe abgelehnt",
    "  (Exit-Code 2).",
};

// "               Wiederholung        ein Punkt, den eine ...": each word
// in a column of its own, a second line of the meaning under the first.
void printVerdictList() {
  // Each verdict line starts 15 blanks in; the word is padded to 20 characters so the meanings
  // stand in one column, and resize also cuts a longer word to 20.
  const std::string indent(15, ' ');
  // The width of the word column; a meaning's second line is indented by the same width so it
  // lines up under the first.
  constexpr size_t WORD_COLUMN = 20;
  // VERDICT_NAMES supplies each verdict's word and up to two lines of meaning.
  for (const VerdictNames& v : VERDICT_NAMES) {
    std::string word = v.word;
    word.resize(WORD_COLUMN, ' ');
    printText(indent + word + v.meaning[0], true);
    // A null second line means a one-line meaning.
    if (v.meaning[1] != nullptr)
      printText(indent + std::string(WORD_COLUMN, ' ') + v.meaning[1], true);
  }
}

}  // namespace

// The banner comes first, then the body line by line; for the call name "pv", the example line
// becomes "               pv 1 0 -2 0 0".
void printExactHelp(std::string_view callName) {
  printBanner(callName);
  for (const char* line : EXACT_HELP_LINES) {
    // The null entry is compared by pointer before any string is built, since constructing
    // std::string from a null pointer is undefined; any null entry in the list prints the verdict
    // list at its place.
    if (line == VERDICT_LIST) {
      printVerdictList();
      continue;
    }
    std::string text = line;
    // Only the first '%' of a line is replaced.
    const size_t at = text.find('%');
    if (at != std::string::npos) text.replace(at, 1, callName);
    printText(text, true);
  }
}
