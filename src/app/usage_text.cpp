// Banner, usage and help texts, in code page 850 (cp850_literal.h).
#include "app/usage_text.h"

#include <cstdlib>

#include "platform/cp850_literal.h"
#include "platform/text_output.h"

namespace {

// The number of dashes in each of the banner's two rules.
constexpr int USAGE_RULE_WIDTH = 50;

// The help body. The one line that names the program is built in pieces.
constexpr const char* HELP_BEFORE_EXAMPLE[] = {
    "",
    "--- Sofern nicht anders beschrieben, sind alle Zahlenwerte vom Typ double ---",
    "",
    "",
    "Koeffizientenliste:",
    "",
    "  Die Koeffizienten werden in absteigender Reihenfolge, jeweils durch ein",
    "  Leerzeichen getrennt, eingegeben:",
    "",
    "          k[x^n] k[x^(n-1)] k[x^(n-2)] ... k[x^(n-n)]",
    "",
    "     Beispiel: Der Aufruf für das Polynom  -x^3 +3*x^2 -3,5  lautet:"_cp850,
};

// Printed after the example call line. Literals with non-ASCII letters carry _cp850, so that they
// are written in code page 850 like the rest of the output.
constexpr const char* HELP_AFTER_EXAMPLE[] = {
    "",
    "Optionen:",
    "",
    "  Folgt auf eine Option ein Wert, wird dieser vom Optionszeichen durch ein",
    "  Leerzeichen getrennt. Jeder Zahlenwert, dem kein Optionszeichen vorangeht,",
    "  wird als Koeffizient gewertet.",
    "",
    "          /i <untere Intervallgrenze>,<obere Intervallgrenze>",
    "             Intervall, in dem nach Nullstellen, Extremwerten und Wendepunkten",
    "             gesucht wird.",
    "             Default: -10,10",
    "",
    "          /s <Schrittweite>",
    "             Schrittweite für die Suche. Der Wert ist ein Kompromiss zwischen"_cp850,
    "             Sicherheit (wenn in einem Abschnitt zwei oder mehr Werte",
    "             auftreten, ist die Berechnung mit hoher Wahrscheinlichkeit nicht",
    "             korrekt) und Rechengeschwindigkeit.",
    "             Default: 0.00001",
    "",
    "          /f <Fortsetzungsabstand>",
    "             Legt fest, in welchem Abstand von einem gefundenen Punkt das",
    "             Programm die Suche fortsetzt. Ist der Wert zu groß, besteht die"_cp850,
    "             Gefahr, dass der nächste Punkt nicht gefunden wird, ist er zu"_cp850,
    "             klein, wird der soeben gefundene Punkt möglicherweise ein"_cp850,
    "             zweites Mal angezeigt.",
    "             Default: 0.0000001",
    "",
    "          /w <Wertebereich>",
    "             Wenn die graphische Darstellung mit dem vom Programm berechneten",
    "             Wertebereich nicht zufriedenstellend ist, kann der gewünschte"_cp850,
    "             Wertebereich hier explizit angegeben werden.",
    "             Alternativ kann der Wertebereich während der Anzeige durch drücken"_cp850,
    "             der Tasten \"+\" und \"-\" geändert werden."_cp850,
    "             Default: automatisch",
    "",
    "          /g <Größe des Koordinatenkreuzes>   (in Pixeln)"_cp850,
    "             Der Wert gilt sowohl für die Höhe als auch für die Breite. Das"_cp850,
    "             Koordinatensystem ist immer quadratisch.",
    "             Default: 800",
    "",
    "          /n Keine Grafik. Mit dieser Option wird die grafische Darstellung",
    "             abgeschaltet. Es werden lediglich die berechneten Punkte im",
    "             Konsolenfenster ausgegeben.",
    "",
    "          /1 Zusätzliche grafische Darstellung der 1. Ableitung"_cp850,
    "",
    "          /2 Zusätzliche grafische Darstellung der 2. Ableitung"_cp850,
    "",
    "          /3 Zusätzliche grafische Darstellung der 3. Ableitung"_cp850,
    "",
    "          /? Hilfe",
};

}  // namespace

// Both separators are searched, so "C:\bin\polyvista.exe" gives "polyvista.exe" and "./polyvista"
// gives "polyvista". With no separator the whole argument is returned; a trailing separator gives
// an empty name.
std::string callNameFrom(std::string_view argument0) {
  size_t separator = argument0.find_last_of("/\\");
  if (separator == std::string_view::npos) return std::string(argument0);
  return std::string(argument0.substr(separator + 1));
}

// Seven lines: a blank line, rule, title, rule, a blank line, the usage line and a blank line.
void printBanner(std::string_view callName) {
  const std::string rule(USAGE_RULE_WIDTH, '-');
  printText("", true);
  printText(rule, true);
  printText("Polyvista   Version 1.1   Mai 2015", true);
  printText(rule, true);
  printText("", true);
  // The usage line shows the name the program was called by, not a fixed one.
  printText(usageLine(callName), true);
  printText("", true);
}

std::string usageLine(std::string_view callName) {
  return "Anwendung: " + std::string(callName) + " <Koeffizientenliste> [optionen]";
}

// The eleven leading spaces equal the length of "Anwendung: ", so the hint's text lines up under
// the argument pattern of the usage line.
std::string usageHintLine(std::string_view callName) {
  return "           mehr Information mit " + std::string(callName) + " /?";
}

void printUsageHint(std::string_view callName) {
  printText(usageHintLine(callName), true);
  printText("", true);
}

// The help repeats the banner and then the help body.
void printHelp(std::string_view callName) {
  printBanner(callName);
  for (const char* line : HELP_BEFORE_EXAMPLE)
    printText(line, true);
  // The example call is built from three printText calls on one line, so that it names the program
  // as it was called; only the last one ends the line.
  printText("               ", false);
  printText(callName, false);
  printText(" -1 3 0 -3.5", true);
  for (const char* line : HELP_AFTER_EXAMPLE)
    printText(line, true);
}

// finishTextOutput runs before exit, so the banner and hint are finished before the process ends,
// and a write failure shows up in the exit code.
void exitWithUsage(std::string_view callName) {
  printBanner(callName);
  printUsageHint(callName);
  std::exit(finishTextOutput());
}
