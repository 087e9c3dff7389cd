// Runs the built polyvista-exact and compares the bytes it writes: the
// report and audit on standard output, reasons and warnings on standard
// error, and the exit codes 0 (run), 2 (refused). Built with
// POLYVISTA_LAUNCHER, it runs the browser build's polyvista-exact.js under
// node instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "child_process.h"

#ifndef POLYVISTA_LAUNCHER
// When the file is built without a launcher, the macro is empty. calledAs reads an empty LAUNCHER
// as the program running under its own name, so the expected texts are then used exactly as
// written.
#define POLYVISTA_LAUNCHER ""
#endif

namespace {

// GOLDEN is the directory that holds the expected output files read by readGolden. Each file name
// is joined to it with a single "/".
const std::string GOLDEN = POLYVISTA_GOLDEN_DIR;
// LAUNCHER is empty or the launcher path. runExact passes it on to runChild, and calledAs uses it
// to decide whether the program's own name in expected texts must be rewritten.
const std::string LAUNCHER = POLYVISTA_LAUNCHER;

// A text as the program writes it: a launched program calls itself by its
// file's name (polyvista-exact.js), the texts here say "polyvista-exact".
std::string calledAs(std::string text) {
  // Without a launcher the program calls itself "polyvista-exact", as the expected texts do, so
  // nothing needs replacing.
  if (LAUNCHER.empty()) return text;
  // The name is taken from the executable's path. Under node this is the script's file name, which
  // the program prints in place of "polyvista-exact".
  const std::string name = std::filesystem::path(POLYVISTA_EXACT_EXECUTABLE).filename().string();
  // The trailing blank limits matches to places where the name is followed by a blank, as in the
  // usage lines "polyvista-exact <Koeffizientenliste>" and "polyvista-exact /?".
  const std::string own = "polyvista-exact ";
  // After each replacement the search resumes just past the inserted name and its blank. For a
  // name of 18 characters, a match at 11 resumes at 30, so the replacement text is never searched
  // again.
  for (size_t at = text.find(own); at != std::string::npos;
       at = text.find(own, at + name.size() + 1))
    text.replace(at, own.size(), name + " ");
  // The replacement keeps the blank, so the text around the name is unchanged.
  return text;
}

// readGolden returns the whole file as raw bytes for comparison against the child's output.
std::string readGolden(const std::string& name) {
  // Binary mode keeps the CRLF line ends of the expected files byte for byte, and the program's
  // output is compared with those bytes. A file that cannot be opened yields an empty text, which
  // fails against any report.
  std::ifstream in(GOLDEN + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The arguments are taken by value, so prepending argv[0] does not change the caller's list. Test
// cases list only what follows the program name, and the program numbers that as argument 1, 2 and
// so on.
ChildRun runExact(std::vector<std::string> arguments) {
  // The same argv[0] is used with and without a launcher. The name in messages therefore differs
  // only where the launched program substitutes its file name.
  arguments.insert(arguments.begin(), "polyvista-exact");
  ChildSetup setup;
  setup.launcher = LAUNCHER;
  // setup carries only the launcher. With LAUNCHER empty, runChild gets an empty launcher field.
  return runChild(POLYVISTA_EXACT_EXECUTABLE, arguments, setup);
}

// joined builds the failure note shown after a mismatch, with each argument followed by one blank.
// For {"1", "/x"} it gives "1 /x ".
std::string joined(const std::vector<std::string>& arguments) {
  std::string text;
  for (const std::string& a : arguments)
    text += a + " ";
  return text;
}

// HINT holds the two usage lines that follow every refusal on standard error. It is built once,
// and it can call calledAs at this point because LAUNCHER is defined above it in the same file and
// is therefore initialised first.
const std::string HINT = calledAs(
    "Anwendung: polyvista-exact <Koeffizientenliste> [optionen]\r\n"
    "           mehr Information mit polyvista-exact /?\r\n");

// The fourfold zero of (x-1)^4 runs with the audit, and the whole standard output is compared
// against a golden file instead of an inline text.
TEST(ExactProgramOutput, FourfoldZeroWithTheAuditOfTwentyOneRows) {
  ChildRun run = runExact({"1", "-4", "6", "-4", "1", "--audit"});
  EXPECT_EQ(run.out, readGolden("exact_report_1_-4_6_-4_1.txt"));
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.exitCode, 0);
}

// A command line and the whole report it writes, with no warning.
struct ReportCase {
  // arguments is the command line after argv[0].
  std::vector<std::string> arguments;
  // out is the complete expected standard output, CRLF line ends included.
  std::string out;
};

// expectReport requires the exact report, nothing on standard error and exit code 0. A report that
// comes with any warning therefore fails here.
void expectReport(const ReportCase& c) {
  ChildRun run = runExact(c.arguments);
  EXPECT_EQ(run.out, c.out) << joined(c.arguments);
  EXPECT_EQ(run.err, "") << joined(c.arguments);
  EXPECT_EQ(run.exitCode, 0) << joined(c.arguments);
}

// SCAN_HEAD is the opening of the audit's scan section. Each case appends the scanned interval,
// the step and the continuation distance that the program states.
const char* const SCAN_HEAD = "\r\n    Suchlauf von polyvista (Intervall ";

// The sketch section: heading and lines.
std::string sketchSection(const std::vector<std::string>& lines) {
  // The section opens with a blank line and its heading. Each sketch line then gets its own CRLF,
  // so callers pass the lines without line ends.
  std::string text = "\r\n    Kurvendiskussion\r\n\r\n";
  for (const std::string& line : lines)
    text += line + "\r\n";
  // The returned text ends with the last line's CRLF, which lets SCAN_HEAD follow directly with
  // its own leading CRLF.
  return text;
}

// NO_SYMMETRY is shared by the reports whose polynomial is neither even nor odd.
const char* const NO_SYMMETRY =
    " Symmetrie                      weder zur y-Achse noch zum Ursprung symmetrisch";
// Two sketch lines in one constant, joined by CRLF. sketchSection adds the CRLF after the second.
const char* const FROM_PLUS_TO_PLUS_INFINITY =
    " Verhalten f\x81r x -> -unendlich  f(x) -> +unendlich\r\n"
    " Verhalten f\x81r x -> +unendlich  f(x) -> +unendlich";

// --audit stands in three places: after other switches, before /i, and first. The expected texts
// show the scan rows with their verdicts, including a row whose name differs from the exact one
// and a zero at an interval end that the scan does not find.
TEST(ExactProgramOutput, Reports) {
  // In the first case /n, /g 640 and /1 are accepted together with --audit and add nothing to the
  // expected text.
  const ReportCase cases[] = {
      {{"1", "2", "1", "/n", "/g", "640", "/1", "--audit"},
       "\r\n    Polynom  x^2 +2x +1\r\n\r\n    Alle reellen Punkte\r\n\r\n"
       " doppelte Nullstelle     Minimum  -1\r\n" +
           sketchSection({" Schnittpunkt mit der y-Achse   f(0) = 1", NO_SYMMETRY,
                          FROM_PLUS_TO_PLUS_INFINITY,
                          " streng monoton steigend        [-1, +unendlich)",
                          " streng monoton fallend         (-unendlich, -1]",
                          " linksgekr\x81mmt                  (-unendlich, +unendlich)",
                          " rechtsgekr\x81mmt                 nirgends",
                          " Wertebereich                   y >= 0"}) +
           SCAN_HEAD +
           "[-10, 10], Schrittweite 1e-05, Fortsetzungsabstand 1e-07)\r\n\r\n"
           " Nullstelle  -1.000000000054905   [andere Bezeichnung, richtig: doppelte Nullstelle "
           "Minimum]\r\n"
           "\r\n Suchlauf: 1 Zeile, davon 0 best\x84tigt, 0 Wiederholungen, 1 mit anderer "
           "Bezeichnung, 0 ohne Punkt; 0 Punkte nicht gefunden.\r\n"},
      {{"1", "0", "-4", "--audit", "/i", "-2,2"},
       "\r\n    Polynom  x^2 +0x -4\r\n\r\n    Punkte im Intervall [-2, 2]\r\n\r\n"
       " Nullstelle  -2\r\n"
       "    Minimum   0 (y = -4)\r\n"
       " Nullstelle   2\r\n"
       " Kein weiterer Punkt liegt au\xE1"
       "erhalb des Intervalls.\r\n" +
           sketchSection({" Schnittpunkt mit der y-Achse   f(0) = -4",
                          " Symmetrie                      achsensymmetrisch zur y-Achse",
                          " Randwerte                      f(-2) = 0, f(2) = 0",
                          " streng monoton steigend        [0, 2]",
                          " streng monoton fallend         [-2, 0]",
                          " linksgekr\x81mmt                  [-2, 2]",
                          " rechtsgekr\x81mmt                 nirgends",
                          " Wertebereich                   -4 <= y <= 0"}) +
           SCAN_HEAD +
           "[-2, 2], Schrittweite 1e-05, Fortsetzungsabstand 1e-07)\r\n\r\n"
           " Nullstelle  -2   [best\x84tigt, 16 Stellen]\r\n"
           "    Minimum  -2.534427549557497e-09 (y =-4)   [best\x84tigt, 0 Stellen]\r\n"
           "\r\n    Vom Suchlauf nicht gefunden\r\n\r\n"
           " Nullstelle   2\r\n"
           "\r\n Suchlauf: 2 Zeilen, davon 2 best\x84tigt, 0 Wiederholungen, 0 mit anderer "
           "Bezeichnung, 0 ohne Punkt; 1 Punkt nicht gefunden.\r\n"},
      // A saddle point is an inflection point too; the scan's row
      // "Sattelpunkt" is confirmed by it.
      {{"--audit", "1", "0", "0", "1"},
       "\r\n    Polynom  x^3 +0x^2 +0x +1\r\n\r\n    Alle reellen Punkte\r\n\r\n"
       " Nullstelle  -1\r\n"
       " Sattelpunkt  Wendepunkt   0 (y = 1)\r\n" +
           sketchSection({" Schnittpunkt mit der y-Achse   f(0) = 1", NO_SYMMETRY,
                          " Verhalten f\x81r x -> -unendlich  f(x) -> -unendlich",
                          " Verhalten f\x81r x -> +unendlich  f(x) -> +unendlich",
                          " streng monoton steigend        (-unendlich, +unendlich)",
                          " streng monoton fallend         nirgends",
                          " linksgekr\x81mmt                  [0, +unendlich)",
                          " rechtsgekr\x81mmt                 (-unendlich, 0]",
                          " Wertebereich                   alle reellen Zahlen"}) +
           SCAN_HEAD +
           "[-10, 10], Schrittweite 1e-05, Fortsetzungsabstand 1e-07)\r\n\r\n"
           " Nullstelle  -1   [best\x84tigt, 16 Stellen]\r\n"
           " Sattelpunkt   0 (y = 1)   [best\x84tigt, 16 Stellen]\r\n"
           "\r\n Suchlauf: 2 Zeilen, davon 2 best\x84tigt, 0 Wiederholungen, 0 mit anderer "
           "Bezeichnung, 0 ohne Punkt; 0 Punkte nicht gefunden.\r\n"},
  };
  // Each case is checked independently, and a failure prints that case's command line.
  for (const ReportCase& c : cases)
    expectReport(c);
}

// The cubic over [-2e6, 2e6] with step 0 would be refused by the scan. Without --audit, /s and /f
// only raise warnings and the report is written.
TEST(ExactProgramOutput, WithoutTheAuditNoScanRunsAndItsSettingsOnlyWarn) {
  // The scan would need more than 2^32 positions and a step of 0 would
  // never end it: without --audit neither matters.
  ChildRun run = runExact({"1", "-1000000", "0", "1", "/i", "-2e6,2e6", "/s", "0", "/f", "1e-9"});
  // Only the heading is fixed here. The rest of this report is not part of what this test checks.
  const std::string head =
      "\r\n    Polynom  x^3 -1000000x^2 +0x +1\r\n\r\n    Punkte im Intervall "
      "[-2000000, 2000000]\r\n";
  // substr from 0 never throws. A shorter output just yields a shorter text, and the comparison
  // fails.
  EXPECT_EQ(run.out.substr(0, head.size()), head);
  // The absence of "Suchlauf" anywhere in the output shows that no scan section was written.
  EXPECT_EQ(run.out.find("Suchlauf"), std::string::npos);
  // The warnings count arguments from the first coefficient: "1" is 1, "/i" is 5, "-2e6,2e6" is 6,
  // "/s" is 7 and "/f" is 9. They appear in the order of the switches.
  EXPECT_EQ(run.err,
            "Warnung: Argument 7 \"/s\" wirkt nur auf den Suchlauf von polyvista (--audit) und "
            "bleibt hier ohne Wirkung.\r\n"
            "Warnung: Argument 9 \"/f\" wirkt nur auf den Suchlauf von polyvista (--audit) und "
            "bleibt hier ohne Wirkung.\r\n");
  // Warnings alone leave the exit code at 0.
  EXPECT_EQ(run.exitCode, 0);
  // With it, the scan's limit refuses the command line.
  ChildRun audited = runExact({"1", "-1000000", "0", "1", "/i", "-2e6,2e6", "--audit"});
  // A refused command line writes nothing to standard output.
  EXPECT_EQ(audited.out, "");
  // With the default step, the 4e6-wide interval needs 4e6 / 1e-5 = 4e11 positions, which is more
  // than 2^32 (about 4.29e9). The reason line is followed by HINT.
  EXPECT_EQ(audited.err,
            std::string("Die voreingestellte Schrittweite 1e-05 ergibt im Intervall -2000000 bis "
                        "2000000 mehr als 2^32 Suchpositionen.\r\n") +
                HINT);
  // Exit code 2 marks a refusal.
  EXPECT_EQ(audited.exitCode, 2);
}

// Each case lists only the reason and any warnings. The loop appends HINT, since every refusal
// ends with the usage lines.
TEST(ExactProgramOutput, RefusalsNameTheReasonOnStandardError) {
  struct Case {
    // arguments is the command line after argv[0]. An empty list means the program gets only its
    // name.
    std::vector<std::string> arguments;
    // err is the text expected before HINT: the reason first, then any warnings in the order the
    // program writes them.
    std::string err;
  };
  // In the all-zero case the reason comes before the two warnings about "/i -1". Without a comma
  // the interval runs from 0 to -1, and it is then empty. In the step case "0" is argument 4,
  // because the switches "--json" and "/s" are counted too.
  std::vector<Case> cases = {
      {{}, "Es ist kein Argument angegeben (oder das erste ist leer).\r\n"},
      {{"1", "/x"}, "Argument 2 \"/x\": unbekannter Schalter.\r\n"},
      {{"0", "0", "/i", "-1"},
       "Alle Koeffizienten sind 0: das Polynom ist \x81"
       "berall 0 und hat keine einzelnen Punkte.\r\n"
       "Warnung: Argument 4 \"-1\" nach /i hat kein Komma: das Intervall reicht von 0 bis -1.\r\n"
       "Warnung: Die obere Intervallgrenze -1 liegt unter der unteren 0: das Intervall "
       "enth\x84lt keinen Punkt.\r\n"},
      {{"--json", "1", "/s", "0", "--audit"},
       "Argument 4 \"0\" (Schrittweite) ist zu klein f\x81"
       "r das Intervall -10 bis 10: die Suche k\x84"
       "me nicht voran.\r\n"},
  };
  // Beyond the degree limit of the exact analysis (x^1001 - 1), refused
  // before the scan starts.
  std::vector<std::string> huge(1000, "0");
  // With "1" in front and "-1" behind the 1000 zeros, the list has 1002 coefficients, which is
  // degree 1001.
  huge.insert(huge.begin(), "1");
  huge.push_back("-1");
  // The refusal names degree 1001 against the limit of 1000. It comes before any scan, even
  // without --audit.
  cases.push_back({huge,
                   "Der Grad 1001 liegt \x81"
                   "ber 1000: so gro\xE1"
                   "e Polynome werden nicht exakt untersucht.\r\n"});
  // x^20 - 2 (2^500 x - 1)^2: two zeros about 2^-5500 apart. The powers of
  // two are typed exactly.
  std::vector<std::string> close(21, "0");
  // close holds 21 coefficients, highest power first, so it is degree 20. Entries 18, 19 and 20
  // are the coefficients of x^2, x and 1.
  close[0] = "1";
  // -2 (2^500 x - 1)^2 expands to -2^1001 x^2 + 2^502 x - 2. The hexadecimal forms state these
  // powers of two with no decimal rounding.
  close[18] = "-0x1p1001";
  close[19] = "0x1p502";
  close[20] = "-2";
  // The reason names the 2^-4096 limit. No report is written.
  cases.push_back({close,
                   "Punkte dieses Polynoms liegen n\x84"
                   "her als 2^-4096 ihrer Gr\x94\xE1"
                   "e beieinander oder an einer Rundungsgrenze: so enge Punkte werden nicht "
                   "exakt untersucht.\r\n"});
  // Every refusal must leave standard output empty, write its reason followed by HINT, and end
  // with 2.
  for (const Case& c : cases) {
    ChildRun run = runExact(c.arguments);
    EXPECT_EQ(run.out, "") << joined(c.arguments);
    // Because c.err and HINT are joined with no separator, each reason must end with its own CRLF.
    EXPECT_EQ(run.err, c.err + HINT) << joined(c.arguments);
    EXPECT_EQ(run.exitCode, 2) << joined(c.arguments);
  }
}

// "-2,25" is read up to the comma, so the polynomial is x - 2. The warning names argument 2 and
// suggests "-2.25", and the run goes on.
TEST(ExactProgramOutput, WarningsKeepTheRunAndExitCodeZero) {
  ChildRun run = runExact({"1", "-2,25", "/i", "-3,3"});
  // The warning is the whole of standard error.
  EXPECT_EQ(run.err,
            "Warnung: Argument 2 \"-2,25\" wird als -2 gelesen, \",25\" wird ignoriert: das Komma "
            "beendet die Zahl. Gemeint ist wohl \"-2.25\".\r\n");
  // A warning alone does not change the exit code from 0.
  EXPECT_EQ(run.exitCode, 0);
  const std::string head =
      "\r\n    Polynom  x -2\r\n\r\n    Punkte im Intervall [-3, 3]\r\n\r\n Nullstelle   2\r\n";
  // Only the start of the report is compared. The sketch section after it is not fixed by this
  // test.
  EXPECT_EQ(run.out.substr(0, head.size()), head);
}

// Textbook exercises, typed as a student types them, with their known exact
// answers: x^3 - 6x^2 + 9x; x^4 - 2x^2 (zeros -+sqrt(2), inflection points
// at -+sqrt(3)/3 with y = -5/9); x^5 - 5x^3 + 4x; (x-1)^4; x^3, whose saddle
// point is an inflection point; x^4 - 6x^2 - 4x, whose extrema are the roots
// of the irreducible x^3 - 3x - 1 and so keep their decimals alone;
// -1/2 x^3 + 3x typed with "-1/2"; (x-0.1)(x-0.2)(x-0.3) typed as decimals
// (exactly 1/10, 1/5, 3/10); (x-1)(x-1.000000002); x^2 - 0.09 over
// [-0.3, 0.3], whose ends are both zeros.
TEST(ExactProgramOutput, TextbookExercises) {
  // These reports have no --audit, so they end with the sketch section and carry no scan section.
  // Each text is written out in full, line by line.
  const ReportCase cases[] = {
      {{"1", "-6", "9", "0"},
       "\r\n"
       "    Polynom  x^3 -6x^2 +9x +0\r\n"
       "\r\n"
       "    Alle reellen Punkte\r\n"
       "\r\n"
       " Nullstelle   0\r\n"
       "    Maximum   1 (y = 4)\r\n"
       " Wendepunkt   2 (y = 2)\r\n"
       " doppelte Nullstelle     Minimum   3\r\n"
       "\r\n"
       "    Kurvendiskussion\r\n"
       "\r\n"
       " Schnittpunkt mit der y-Achse   f(0) = 0\r\n"
       " Symmetrie                      weder zur y-Achse noch zum Ursprung symmetrisch\r\n"
       " Verhalten f\x81r x -> -unendlich  f(x) -> -unendlich\r\n"
       " Verhalten f\x81r x -> +unendlich  f(x) -> +unendlich\r\n"
       " streng monoton steigend        (-unendlich, 1] und [3, +unendlich)\r\n"
       " streng monoton fallend         [1, 3]\r\n"
       " linksgekr\x81mmt                  [2, +unendlich)\r\n"
       " rechtsgekr\x81mmt                 (-unendlich, 2]\r\n"
       " Wertebereich                   alle reellen Zahlen\r\n"},
      {{"1", "0", "-2", "0", "0"},
       "\r\n"
       "    Polynom  x^4 +0x^3 -2x^2 +0x +0\r\n"
       "\r\n"
       "    Alle reellen Punkte\r\n"
       "\r\n"
       " Nullstelle  -1.414213562373095 = -sqrt(2)\r\n"
       "    Minimum  -1 (y = -1)\r\n"
       " Wendepunkt  -0.5773502691896258 = -sqrt(3)/3 (y = -0.5555555555555556 = -5/9)\r\n"
       " doppelte Nullstelle     Maximum   0\r\n"
       " Wendepunkt   0.5773502691896258 = sqrt(3)/3 (y = -0.5555555555555556 = -5/9)\r\n"
       "    Minimum   1 (y = -1)\r\n"
       " Nullstelle   1.414213562373095 = sqrt(2)\r\n"
       "\r\n"
       "    Kurvendiskussion\r\n"
       "\r\n"
       " Schnittpunkt mit der y-Achse   f(0) = 0\r\n"
       " Symmetrie                      achsensymmetrisch zur y-Achse\r\n"
       " Verhalten f\x81r x -> -unendlich  f(x) -> +unendlich\r\n"
       " Verhalten f\x81r x -> +unendlich  f(x) -> +unendlich\r\n"
       " streng monoton steigend        [-1, 0] und [1, +unendlich)\r\n"
       " streng monoton fallend         (-unendlich, -1] und [0, 1]\r\n"
       " linksgekr\x81mmt                  (-unendlich, -sqrt(3)/3] und [sqrt(3)/3, +unendlich)\r\n"
       " rechtsgekr\x81mmt                 [-sqrt(3)/3, sqrt(3)/3]\r\n"
       " Wertebereich                   y >= -1\r\n"},
      {{"1", "0", "-5", "0", "4", "0"},
       "\r\n"
       "    Polynom  x^5 +0x^4 -5x^3 +0x^2 +4x +0\r\n"
       "\r\n"
       "    Alle reellen Punkte\r\n"
       "\r\n"
       " Nullstelle  -2\r\n"
       "    Maximum  -1.644432868158269 (y = 3.631432208448841)\r\n"
       " Wendepunkt  -1.224744871391589 = -sqrt(6)/2 (y = 1.530931089239486 = 5*sqrt(6)/8)\r\n"
       " Nullstelle  -1\r\n"
       "    Minimum  -0.543912255902338 (y = -1.418696625582924)\r\n"
       " Nullstelle  Wendepunkt   0\r\n"
       "    Maximum   0.543912255902338 (y = 1.418696625582924)\r\n"
       " Nullstelle   1\r\n"
       " Wendepunkt   1.224744871391589 = sqrt(6)/2 (y = -1.530931089239486 = -5*sqrt(6)/8)\r\n"
       "    Minimum   1.644432868158269 (y = -3.631432208448841)\r\n"
       " Nullstelle   2\r\n"
       "\r\n"
       "    Kurvendiskussion\r\n"
       "\r\n"
       " Schnittpunkt mit der y-Achse   f(0) = 0\r\n"
       " Symmetrie                      punktsymmetrisch zum Ursprung\r\n"
       " Verhalten f\x81r x -> -unendlich  f(x) -> -unendlich\r\n"
       " Verhalten f\x81r x -> +unendlich  f(x) -> +unendlich\r\n"
       " streng monoton steigend        (-unendlich, -1.644432868158269] und [-0.543912255902338, "
       "0.543912255902338] und [1.644432868158269, +unendlich)\r\n"
       " streng monoton fallend         [-1.644432868158269, -0.543912255902338] und "
       "[0.543912255902338, 1.644432868158269]\r\n"
       " linksgekr\x81mmt                  [-sqrt(6)/2, 0] und [sqrt(6)/2, +unendlich)\r\n"
       " rechtsgekr\x81mmt                 (-unendlich, -sqrt(6)/2] und [0, sqrt(6)/2]\r\n"
       " Wertebereich                   alle reellen Zahlen\r\n"},
      {{"1", "-4", "6", "-4", "1"},
       "\r\n"
       "    Polynom  x^4 -4x^3 +6x^2 -4x +1\r\n"
       "\r\n"
       "    Alle reellen Punkte\r\n"
       "\r\n"
       " vierfache Nullstelle     Minimum   1\r\n"
       "\r\n"
       "    Kurvendiskussion\r\n"
       "\r\n"
       " Schnittpunkt mit der y-Achse   f(0) = 1\r\n"
       " Symmetrie                      weder zur y-Achse noch zum Ursprung symmetrisch\r\n"
       " Verhalten f\x81r x -> -unendlich  f(x) -> +unendlich\r\n"
       " Verhalten f\x81r x -> +unendlich  f(x) -> +unendlich\r\n"
       " streng monoton steigend        [1, +unendlich)\r\n"
       " streng monoton fallend         (-unendlich, 1]\r\n"
       " linksgekr\x81mmt                  (-unendlich, +unendlich)\r\n"
       " rechtsgekr\x81mmt                 nirgends\r\n"
       " Wertebereich                   y >= 0\r\n"},
      {{"1", "0", "0", "0"},
       "\r\n"
       "    Polynom  x^3 +0x^2 +0x +0\r\n"
       "\r\n"
       "    Alle reellen Punkte\r\n"
       "\r\n"
       " dreifache Nullstelle  Sattelpunkt  Wendepunkt   0\r\n"
       "\r\n"
       "    Kurvendiskussion\r\n"
       "\r\n"
       " Schnittpunkt mit der y-Achse   f(0) = 0\r\n"
       " Symmetrie                      punktsymmetrisch zum Ursprung\r\n"
       " Verhalten f\x81r x -> -unendlich  f(x) -> -unendlich\r\n"
       " Verhalten f\x81r x -> +unendlich  f(x) -> +unendlich\r\n"
       " streng monoton steigend        (-unendlich, +unendlich)\r\n"
       " streng monoton fallend         nirgends\r\n"
       " linksgekr\x81mmt                  [0, +unendlich)\r\n"
       " rechtsgekr\x81mmt                 (-unendlich, 0]\r\n"
       " Wertebereich                   alle reellen Zahlen\r\n"},
      {{"1", "0", "-6", "-4", "0"},
       "\r\n"
       "    Polynom  x^4 +0x^3 -6x^2 -4x +0\r\n"
       "\r\n"
       "    Alle reellen Punkte\r\n"
       "\r\n"
       " Nullstelle  -2\r\n"
       "    Minimum  -1.532088886237956 (y = -2.445622407287714)\r\n"
       " Wendepunkt  -1 (y = -1)\r\n"
       " Nullstelle  -0.7320508075688773 = 1-sqrt(3)\r\n"
       "    Maximum  -0.3472963553338607 (y = 0.6800447907170324)\r\n"
       " Nullstelle   0\r\n"
       " Wendepunkt   1 (y = -9)\r\n"
       "    Minimum   1.879385241571817 (y = -16.23442238342932)\r\n"
       " Nullstelle   2.732050807568877 = 1+sqrt(3)\r\n"
       "\r\n"
       "    Kurvendiskussion\r\n"
       "\r\n"
       " Schnittpunkt mit der y-Achse   f(0) = 0\r\n"
       " Symmetrie                      weder zur y-Achse noch zum Ursprung symmetrisch\r\n"
       " Verhalten f\x81r x -> -unendlich  f(x) -> +unendlich\r\n"
       " Verhalten f\x81r x -> +unendlich  f(x) -> +unendlich\r\n"
       " streng monoton steigend        [-1.532088886237956, -0.3472963553338607] und "
       "[1.879385241571817, +unendlich)\r\n"
       " streng monoton fallend         (-unendlich, -1.532088886237956] und [-0.3472963553338607, "
       "1.879385241571817]\r\n"
       " linksgekr\x81mmt                  (-unendlich, -1] und [1, +unendlich)\r\n"
       " rechtsgekr\x81mmt                 [-1, 1]\r\n"
       " Wertebereich                   y >= -16.23442238342932\r\n"},
      {{"-1/2", "0", "3", "0"},
       "\r\n"
       "    Polynom  -0.5x^3 +0x^2 +3x +0\r\n"
       "\r\n"
       "    Alle reellen Punkte\r\n"
       "\r\n"
       " Nullstelle  -2.449489742783178 = -sqrt(6)\r\n"
       "    Minimum  -1.414213562373095 = -sqrt(2) (y = -2.82842712474619 = -2*sqrt(2))\r\n"
       " Nullstelle  Wendepunkt   0\r\n"
       "    Maximum   1.414213562373095 = sqrt(2) (y = 2.82842712474619 = 2*sqrt(2))\r\n"
       " Nullstelle   2.449489742783178 = sqrt(6)\r\n"
       "\r\n"
       "    Kurvendiskussion\r\n"
       "\r\n"
       " Schnittpunkt mit der y-Achse   f(0) = 0\r\n"
       " Symmetrie                      punktsymmetrisch zum Ursprung\r\n"
       " Verhalten f\x81r x -> -unendlich  f(x) -> +unendlich\r\n"
       " Verhalten f\x81r x -> +unendlich  f(x) -> -unendlich\r\n"
       " streng monoton steigend        [-sqrt(2), sqrt(2)]\r\n"
       " streng monoton fallend         (-unendlich, -sqrt(2)] und [sqrt(2), +unendlich)\r\n"
       " linksgekr\x81mmt                  (-unendlich, 0]\r\n"
       " rechtsgekr\x81mmt                 [0, +unendlich)\r\n"
       " Wertebereich                   alle reellen Zahlen\r\n"},
      {{"1", "-0.6", "0.11", "-0.006"},
       "\r\n"
       "    Polynom  x^3 -0.6x^2 +0.11x -0.006\r\n"
       "\r\n"
       "    Alle reellen Punkte\r\n"
       "\r\n"
       " Nullstelle   0.1 = 1/10\r\n"
       "    Maximum   0.1422649730810374 = (6-sqrt(3))/30 (y = 0.0003849001794597505 = "
       "sqrt(3)/4500)\r\n"
       " Nullstelle  Wendepunkt   0.2 = 1/5\r\n"
       "    Minimum   0.2577350269189626 = (6+sqrt(3))/30 (y = -0.0003849001794597505 = "
       "-sqrt(3)/4500)\r\n"
       " Nullstelle   0.3 = 3/10\r\n"
       "\r\n"
       "    Kurvendiskussion\r\n"
       "\r\n"
       " Schnittpunkt mit der y-Achse   f(0) = -3/500\r\n"
       " Symmetrie                      weder zur y-Achse noch zum Ursprung symmetrisch\r\n"
       " Verhalten f\x81r x -> -unendlich  f(x) -> -unendlich\r\n"
       " Verhalten f\x81r x -> +unendlich  f(x) -> +unendlich\r\n"
       " streng monoton steigend        (-unendlich, (6-sqrt(3))/30] und [(6+sqrt(3))/30, "
       "+unendlich)\r\n"
       " streng monoton fallend         [(6-sqrt(3))/30, (6+sqrt(3))/30]\r\n"
       " linksgekr\x81mmt                  [1/5, +unendlich)\r\n"
       " rechtsgekr\x81mmt                 (-unendlich, 1/5]\r\n"
       " Wertebereich                   alle reellen Zahlen\r\n"},
      {{"1", "-2.000000002", "1.000000002"},
       "\r\n"
       "    Polynom  x^2 -2.000000002x +1.000000002\r\n"
       "\r\n"
       "    Alle reellen Punkte\r\n"
       "\r\n"
       " Nullstelle   1\r\n"
       "    Minimum   1.000000001 = 1000000001/1000000000 (y = -1e-18 = -1/1000000000000000000)\r\n"
       " Nullstelle   1.000000002 = 500000001/500000000\r\n"
       "\r\n"
       "    Kurvendiskussion\r\n"
       "\r\n"
       " Schnittpunkt mit der y-Achse   f(0) = 500000001/500000000\r\n"
       " Symmetrie                      weder zur y-Achse noch zum Ursprung symmetrisch\r\n"
       " Verhalten f\x81r x -> -unendlich  f(x) -> +unendlich\r\n"
       " Verhalten f\x81r x -> +unendlich  f(x) -> +unendlich\r\n"
       " streng monoton steigend        [1000000001/1000000000, +unendlich)\r\n"
       " streng monoton fallend         (-unendlich, 1000000001/1000000000]\r\n"
       " linksgekr\x81mmt                  (-unendlich, +unendlich)\r\n"
       " rechtsgekr\x81mmt                 nirgends\r\n"
       " Wertebereich                   y >= -1/1000000000000000000\r\n"},
      {{"1", "0", "-0.09", "/i", "-0.3,0.3"},
       "\r\n"
       "    Polynom  x^2 +0x -0.09\r\n"
       "\r\n"
       "    Punkte im Intervall [-0.3, 0.3]\r\n"
       "\r\n"
       " Nullstelle  -0.3 = -3/10\r\n"
       "    Minimum   0 (y = -0.09 = -9/100)\r\n"
       " Nullstelle   0.3 = 3/10\r\n"
       " Kein weiterer Punkt liegt au\xe1"
       "erhalb des Intervalls.\r\n"
       "\r\n"
       "    Kurvendiskussion\r\n"
       "\r\n"
       " Schnittpunkt mit der y-Achse   f(0) = -9/100\r\n"
       " Symmetrie                      achsensymmetrisch zur y-Achse\r\n"
       " Randwerte                      f(-0.3) = 0, f(0.3) = 0\r\n"
       " streng monoton steigend        [0, 3/10]\r\n"
       " streng monoton fallend         [-3/10, 0]\r\n"
       " linksgekr\x81mmt                  [-3/10, 3/10]\r\n"
       " rechtsgekr\x81mmt                 nirgends\r\n"
       " Wertebereich                   -9/100 <= y <= 0\r\n"},
  };
  // expectReport also requires these runs to write nothing to standard error.
  for (const ReportCase& c : cases)
    expectReport(c);
}

// The help text comes from a golden file and is passed through calledAs, so under node it carries
// the script's name.
TEST(ExactProgramOutput, OwnHelpWhereverTheHelpSwitchStands) {
  const std::string help = calledAs(readGolden("exact_help.txt"));
  // The help switch wins wherever it stands: alone as /? or --help, and after coefficients but
  // before the unknown switch /x, which would otherwise cause a refusal with exit code 2.
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"/?"}, {"--help"}, {"1", "0", "--help", "/x"}}) {
    ChildRun run = runExact(arguments);
    // Help goes to standard output in full and is the same for all three command lines.
    EXPECT_EQ(run.out, help) << joined(arguments);
    EXPECT_EQ(run.err, "") << joined(arguments);
    // Asking for help is not a refusal, so the exit code is 0 and standard error stays empty.
    EXPECT_EQ(run.exitCode, 0) << joined(arguments);
  }
}

}  // namespace
