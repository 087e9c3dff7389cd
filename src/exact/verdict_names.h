// The verdicts of the audit with every text that names them: the JSON
// document's name, the report's word behind a row, the words of the audit's
// summary and the help's explanation, so that all of them list the same
// verdicts in the same order. Texts are code page 850 (cp850_literal.h).
#pragma once

#include <iterator>

#include "exact/scan_audit.h"
#include "platform/cp850_literal.h"

struct VerdictNames {
  ScanVerdict verdict;
  const char* json;             // the name in the JSON document
  const char* word;             // the report's word behind a row
  const char* summarySingular;  // the summary's words after a count of 1
  const char* summaryPlural;    // after any other count
  const char* meaning[2];       // the help's explanation, one or two lines
};

// In the order of ScanVerdict's values.
inline constexpr VerdictNames VERDICT_NAMES[] = {
    {VERDICT_CONFIRMED,
     "confirmed",
     "bestätigt"_cp850,
     "bestätigt"_cp850,
     "bestätigt"_cp850,
     {"der Punkt mit seinen Bezeichnungen, dazu die", "Anzahl der richtigen Stellen von x"}},
    {VERDICT_DUPLICATE,
     "duplicate",
     "Wiederholung",
     "Wiederholung",
     "Wiederholungen",
     {"ein Punkt, den eine frühere Zeile nennt"_cp850, nullptr}},
    {VERDICT_LABEL_DIFFERS,
     "label-differs",
     "andere Bezeichnung",
     "mit anderer Bezeichnung",
     "mit anderer Bezeichnung",
     {"der Punkt, aber falsch bezeichnet", nullptr}},
    {VERDICT_NO_SUCH_POINT,
     "no-such-point",
     "kein solcher Punkt",
     "ohne Punkt",
     "ohne Punkt",
     {"Rundungsrauschen", nullptr}},
};

constexpr bool verdictNamesInOrder() {
  for (int i = 0; i < static_cast<int>(std::size(VERDICT_NAMES)); ++i) {
    if (VERDICT_NAMES[i].verdict != i) return false;
  }
  return true;
}
static_assert(verdictNamesInOrder(), "VERDICT_NAMES is indexed by ScanVerdict");

// The table's row for a verdict.
inline const VerdictNames& verdictNames(ScanVerdict verdict) {
  return VERDICT_NAMES[verdict];
}
