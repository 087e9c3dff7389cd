/*
 * Checks diagnoseCommandLine against the exact texts it produces: the reasons for a refusal, the
 * warnings and the kept number texts, with the umlauts written as code page 850 byte escapes.
 * diagnose builds argv with a fixed program name and default settings. The tests of renumbering
 * and of runs without the scan call diagnoseCommandLine directly with their own DiagnosisSettings.
 * A randomized test holds the refusal against parseCommandLine and isUsableRun, so the diagnosis
 * cannot drift from the plain program.
 */
#include "app/command_line_diagnosis.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// argv holds pointers into the strings of arguments, so that vector must live until
// diagnoseCommandLine returns; argv[0] is the program name, which the diagnosis never names.
CommandLineDiagnosis diagnose(const std::vector<std::string>& arguments) {
  std::vector<const char*> argv{"polyvista-exact"};
  for (const std::string& a : arguments)
    argv.push_back(a.c_str());
  return diagnoseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// The brackets show empty arguments and leading blanks in a failure message: {"", " 1"} prints "[]
// [ 1] ".
std::string joined(const std::vector<std::string>& arguments) {
  std::string text;
  for (const std::string& a : arguments)
    text += "[" + a + "] ";
  return text;
}

// The last case is refused for its position count: an interval 2e5 wide at the default step 1e-5
// is 2e10 steps, more than 2^32, which is about 4.29e9.
TEST(CommandLineDiagnosis, NamesTheArgumentAtFaultAndTheReason) {
  struct Case {
    std::vector<std::string> arguments;
    std::vector<std::string> reasons;
  };
  // Each case lists every reason in order: "1e300,2e300" draws two, because the default step and
  // the default continuation distance are both too small for it. A hex escape swallows every hex
  // digit after it, so "\x81" "berall" is split into two literals, as the 'b' would otherwise join
  // the escape; "k\x84me" needs no split, since 'm' is no hex digit.
  const Case cases[] = {
      {{}, {"Es ist kein Argument angegeben (oder das erste ist leer)."}},
      {{"1", "/x", "/?"}, {"Argument 2 \"/x\": unbekannter Schalter."}},
      {{"1", "/s0.001"}, {"Argument 2 \"/s0.001\": unbekannter Schalter."}},
      {{"1", "0", "-1", "/s"},
       {"Argument 4 \"/s\": der Wert fehlt, das Argument danach ist leer oder fehlt."}},
      {{"0", "0", "/n"},
       {"Alle Koeffizienten sind 0: das Polynom ist \x81"
        "berall 0 und hat keine einzelnen Punkte."}},
      {{"/n"},
       {"Es ist kein Koeffizient angegeben: das Polynom ist \x81"
        "berall 0."}},
      {{"1", "1e999", "nan"},
       {"Argument 2 \"1e999\": der Koeffizient ist nicht endlich (inf).",
        "Argument 3 \"nan\": der Koeffizient ist nicht endlich (nan)."}},
      {{"1", "/i", "-inf,3"},
       {"Argument 3 \"-inf,3\" (/i): die Intervallgrenzen -inf und 3 sind nicht beide endlich."}},
      {{"1", "/w", "inf"}, {"Argument 3 \"inf\" (/w): der Wertebereich inf ist nicht endlich."}},
      {{"1", "/g", "0.4"},
       {"Argument 3 \"0.4\" (/g): die Gr\x94\xE1"
        "e liegt nicht zwischen 1 und 2147483647."}},
      {{"1", "/g", "1e10"},
       {"Argument 3 \"1e10\" (/g): die Gr\x94\xE1"
        "e liegt nicht zwischen 1 und 2147483647."}},
      {{"1", "/s", "0"},
       {"Argument 3 \"0\" (Schrittweite) ist zu klein f\x81"
        "r das Intervall -10 bis 10: die Suche k\x84"
        "me nicht voran."}},
      {{"1", "/i", "1e300,2e300"},
       {"Die voreingestellte Schrittweite 1e-05 ist zu klein f\x81"
        "r das Intervall 1e+300 bis 2e+300: die Suche k\x84"
        "me nicht voran.",
        "Der voreingestellte Fortsetzungsabstand 1e-07 ist zu klein f\x81"
        "r das Intervall 1e+300 bis 2e+300: die Suche k\x84"
        "me nicht voran."}},
      {{"1", "/f", "-1"},
       {"Argument 3 \"-1\" (Fortsetzungsabstand) ist zu klein f\x81"
        "r das Intervall -10 bis 10: die Suche k\x84"
        "me nicht voran."}},
      {{"1", "/i", "-1e5,1e5"},
       {"Die voreingestellte Schrittweite 1e-05 ergibt im Intervall -100000 bis 100000 mehr als "
        "2^32 Suchpositionen."}},
  };
  // Every case must be refused, and reasons compares whole lists, so an extra or reordered reason
  // also fails.
  for (const Case& c : cases) {
    CommandLineDiagnosis d = diagnose(c.arguments);
    EXPECT_TRUE(d.refused) << joined(c.arguments);
    EXPECT_EQ(d.reasons, c.reasons) << joined(c.arguments);
  }
}

TEST(CommandLineDiagnosis, WarnsWhereTheReadingDiffersFromTheLikelyMeaning) {
  struct Case {
    std::vector<std::string> arguments;
    std::vector<std::string> warnings;
  };
  // Warnings for one command line come in argument order. A fraction coefficient or interval end
  // gets a second warning because the default settings let the scan run, while the /s value "1/2"
  // is read without fractions and cut at the '/'. The last case gathers accepted forms (a sign, a
  // leading point, "&H" hex, exponents and a hex float), which must draw nothing.
  const Case cases[] = {
      {{"1", "-2,25"},
       {"Argument 2 \"-2,25\" wird als -2 gelesen, \",25\" wird ignoriert: das Komma beendet die "
        "Zahl. Gemeint ist wohl \"-2.25\"."}},
      {{"2x", "3,"},
       {"Argument 1 \"2x\" wird als 2 gelesen, \"x\" wird ignoriert.",
        "Argument 2 \"3,\" wird als 3 gelesen, \",\" wird ignoriert: das Komma beendet die Zahl."}},
      {{"1.5.2", "1_000", " 1/3x", "1/x", "1//2"},
       {"Argument 1 \"1.5.2\" wird als 1.5 gelesen, \".2\" wird ignoriert: eine Zahl hat nur einen "
        "Dezimalpunkt.",
        "Argument 2 \"1_000\" wird als 1 gelesen, \"_000\" wird ignoriert: \"_\" trennt keine "
        "Ziffern. Gemeint ist wohl \"1000\".",
        "Argument 3 \" 1/3x\" wird als 1/3 gelesen, \"x\" wird ignoriert.",
        "Argument 3 \" 1/3x\": polyvista und sein Suchlauf (--audit) lesen nur den Z\x84"
        "hler 1, nicht den Bruch 1/3.",
        "Argument 4 \"1/x\" wird als 1 gelesen, \"/x\" wird ignoriert: hinter \"/\" steht keine "
        "Zahl.",
        "Argument 5 \"1//2\" wird als 1 gelesen, \"//2\" wird ignoriert: hinter \"/\" steht keine "
        "Zahl."}},
      {{"1", "/i", "1/3,1/2e", "/s", "1/2"},
       {"Argument 3 \"1/3,1/2e\" (untere Grenze): polyvista und sein Suchlauf (--audit) lesen nur "
        "den Z\x84"
        "hler 1, nicht den Bruch 1/3.",
        "Argument 3 \"1/3,1/2e\" (obere Grenze) wird als 1/2 gelesen, \"e\" wird ignoriert.",
        "Argument 3 \"1/3,1/2e\" (obere Grenze): polyvista und sein Suchlauf (--audit) lesen nur "
        "den Z\x84"
        "hler 1, nicht den Bruch 1/2.",
        "Argument 5 \"1/2\" wird als 1 gelesen, \"/2\" wird ignoriert: hinter \"/\" steht keine "
        "Zahl."}},
      {{"1", "0", "-1", "/i", "-5", "5"},
       {"Argument 5 \"-5\" nach /i hat kein Komma: das Intervall reicht von 0 bis -5. Argument 6 "
        "\"5\" wird ein Koeffizient; gemeint ist wohl \"-5,5\"."}},
      {{"1", "0", "-1", "/i", "-5,", "5"},
       {"Argument 5 \"-5,\" nach /i endet mit dem Komma: die obere Grenze ist 0. Argument 6 \"5\" "
        "wird ein Koeffizient; gemeint ist wohl \"-5,5\"."}},
      {{"1", "/i", "-5,", "/n"},
       {"Argument 3 \"-5,\" nach /i endet mit dem Komma: die obere Grenze ist 0."}},
      {{"x^2", "1"}, {"Argument 1 \"x^2\" ist keine Zahl und wird als 0 gelesen."}},
      {{"1", "/s", "abc"}, {"Argument 3 \"abc\" ist keine Zahl und wird als 0 gelesen."}},
      // Ordinary numbers in all their forms draw no warning.
      {{"1", "-1", "+.5", "&H10", "1e3", "0x1p3", "0", "/i", "-2,2", "/s", "0.001"}, {}},
  };
  for (const Case& c : cases) {
    CommandLineDiagnosis d = diagnose(c.arguments);
    EXPECT_EQ(d.warnings, c.warnings) << joined(c.arguments);
  }
  // A warning does not refuse the run; a refused run still warns.
  EXPECT_FALSE(diagnose({"1", "-2,25"}).refused);
  // "x^2" is read as 0, so the only coefficient is 0 and the run is refused, yet its warning
  // remains.
  CommandLineDiagnosis both = diagnose({"x^2"});
  EXPECT_TRUE(both.refused);
  EXPECT_EQ(both.warnings.size(), 1u);
}

TEST(CommandLineDiagnosis, HelpIsNeitherRefusedNorWarned) {
  // The "x" before "/?" does not prevent help, which still wins with no reason given.
  CommandLineDiagnosis d = diagnose({"x", "/?"});
  EXPECT_EQ(d.status, CMDLINE_HELP);
  EXPECT_FALSE(d.refused);
  EXPECT_TRUE(d.reasons.empty());
}

TEST(CommandLineDiagnosis, WithoutTheScanItsSettingsRefuseNothingAndOnlyWarn) {
  // polyvista-exact took "--json" (argument 2) out of the command line.
  const std::vector<const char*> argv = {"polyvista-exact", "1",  "-1000000", "0",  "1", "/i",
                                         "-2e6,2e6",        "/s", "0",        "/f", "1"};
  // argumentNumbers maps each argv index to the position the user typed: from index 2 onward the
  // numbers shift by one for the removed "--json", so argv[7] "/s" is named "Argument 8".
  DiagnosisSettings settings;
  settings.argumentNumbers = {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  // Without the scan, the step 0 refuses nothing, and /s and /f each get a warning instead; their
  // values "0" and "1" are read whole and draw no number warning.
  settings.scanRuns = false;
  const CommandLineDiagnosis d =
      diagnoseCommandLine(static_cast<int>(argv.size()), argv.data(), settings);
  EXPECT_FALSE(d.refused);
  EXPECT_TRUE(d.intervalGiven);
  EXPECT_EQ(d.warnings,
            (std::vector<std::string>{
                "Argument 8 \"/s\" wirkt nur auf den Suchlauf von polyvista (--audit) und bleibt "
                "hier ohne Wirkung.",
                "Argument 10 \"/f\" wirkt nur auf den Suchlauf von polyvista (--audit) und "
                "bleibt hier ohne Wirkung."}));
  // With the scan, the same step refuses the run, and the warnings about scan switches disappear;
  // only the first reason is compared.
  settings.scanRuns = true;
  const CommandLineDiagnosis scanned =
      diagnoseCommandLine(static_cast<int>(argv.size()), argv.data(), settings);
  EXPECT_TRUE(scanned.refused);
  EXPECT_EQ(scanned.reasons.front(),
            "Argument 9 \"0\" (Schrittweite) ist zu klein f\x81"
            "r das Intervall -2000000 bis 2000000: die Suche k\x84me nicht voran.");
  EXPECT_TRUE(scanned.warnings.empty());
}

// The diagnosis refuses exactly what polyvista refuses, and gives a reason
// for every refusal: random command lines from pieces that hit every rule.
TEST(CommandLineDiagnosis, RefusesExactlyWhatThePlainProgramRefuses) {
  const std::vector<std::string> pieces = {
      "1",           "0",   "-4",    "2,5",  "x^2", "1e999",    "nan",  "/n",   "/N",    "/1",
      "/x",          "/?",  "/s",    "/f",   "/g",  "/w",       "/i",   "-5",   "5,-5",  "-2,2",
      "1e300,2e300", "0.5", "1e-20", "1e10", "",    "-1e5,1e5", "&H10", "-inf", "/step", "3"};
  // A fixed seed makes the 3000 command lines the same on every run, so a failure can be repeated.
  std::mt19937 random(8);
  std::uniform_int_distribution<size_t> piece(0, pieces.size() - 1);
  // Lengths start at 0 so that the empty command line is included.
  std::uniform_int_distribution<int> length(0, 6);
  int refusedCount = 0;
  for (int round = 0; round < 3000; ++round) {
    std::vector<std::string> arguments;
    for (int i = length(random); i > 0; --i)
      arguments.push_back(pieces[piece(random)]);
    // The plain program reads the same arguments from its own argv through parseCommandLine and is
    // judged by isUsableRun.
    std::vector<const char*> argv{"polyvista"};
    for (const std::string& a : arguments)
      argv.push_back(a.c_str());
    Options options;
    Polynomial polynomial;
    CommandLineStatus status =
        parseCommandLine(static_cast<int>(argv.size()), argv.data(), options, polynomial);
    // A refusal means the usage text: either the reading stops, or it runs with inputs that
    // isUsableRun rejects.
    const bool plainRefuses =
        status == CMDLINE_USAGE || (status == CMDLINE_RUN && !isUsableRun(options, polynomial));
    CommandLineDiagnosis d = diagnose(arguments);
    // ASSERT stops at the first mismatch and shows the command line in brackets.
    ASSERT_EQ(d.status, status) << joined(arguments);
    ASSERT_EQ(d.refused, plainRefuses) << joined(arguments);
    // Besides the flag, a refusal must carry at least one reason, and a pass must carry none.
    ASSERT_EQ(!d.reasons.empty(), plainRefuses) << joined(arguments);
    refusedCount += plainRefuses;
  }
  // Both outcomes are well represented.
  EXPECT_GT(refusedCount, 300);
  EXPECT_LT(refusedCount, 2700);
}

}  // namespace

namespace {

TEST(CommandLineDiagnosis, KeepsTheNumberTextsAndWarnsThatTheScanReadsNumerators) {
  // Both a coefficient and an /i value without a comma are fractions.
  const std::vector<const char*> argv = {"polyvista-exact", "-1/2", "0", "3", "/i", "1/3"};
  DiagnosisSettings settings;
  // The default settings let the scan run, so each fraction gets a numerator warning; the /i value
  // also draws the no-comma warning, with no coefficient after it to suggest.
  const CommandLineDiagnosis audited =
      diagnoseCommandLine(static_cast<int>(argv.size()), argv.data(), settings);
  EXPECT_EQ(audited.warnings,
            (std::vector<std::string>{
                "Argument 1 \"-1/2\": polyvista und sein Suchlauf (--audit) lesen nur den Z\x84"
                "hler -1, nicht den Bruch -1/2.",
                "Argument 5 \"1/3\" nach /i hat kein Komma: das Intervall reicht von 0 bis 1/3.",
                "Argument 5 \"1/3\": polyvista und sein Suchlauf (--audit) lesen nur den Z\x84"
                "hler 1, nicht den Bruch 1/3."}));
  // Texts are kept as typed, "-1/2" with its slash; the lower end of a value without a comma is
  // "0".
  ASSERT_EQ(audited.coefficients.size(), 3u);
  EXPECT_EQ(audited.coefficients[0].name, "Argument 1 \"-1/2\"");
  EXPECT_EQ(audited.coefficients[0].text, "-1/2");
  EXPECT_EQ(audited.lower.text, "0");
  EXPECT_EQ(audited.upper.text, "1/3");
  EXPECT_EQ(audited.upper.name, "Argument 5 \"1/3\" (obere Grenze)");
  settings.scanRuns = false;
  const CommandLineDiagnosis exact =
      diagnoseCommandLine(static_cast<int>(argv.size()), argv.data(), settings);
  // Without the scan, the numerator warnings go and only the no-comma warning remains.
  EXPECT_EQ(exact.warnings.size(), 1u);
}

}  // namespace
