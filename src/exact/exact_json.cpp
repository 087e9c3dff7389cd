// The certified results as JSON.
#include "exact/exact_json.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "exact/point_labels.h"
#include "exact/verdict_names.h"
#include "platform/number_text.h"
#include "platform/text_output.h"

namespace {

// Labels are written in the order of POINT_LABEL_TEXTS, not bit order, so LABEL_ZERO |
// LABEL_MINIMUM gives ["zero", "minimum"]. A size above 1 means a name already follows the
// bracket, so the separator goes before each name but the first. Bits without a table entry add
// nothing.
std::string jsonLabels(uint32_t labels) {
  std::string text = "[";
  for (const PointLabelText& l : POINT_LABEL_TEXTS) {
    if ((labels & l.bit) == 0) continue;
    if (text.size() > 1) text += ", ";
    text += std::string("\"") + l.json + "\"";
  }
  return text + "]";
}

// A text, or null when it is empty.
std::string jsonText(const std::string& text) {
  return text.empty() ? std::string("null") : jsonString(text);
}

// A zero's y_exact is "0" whatever forms.y holds; the double y is still p.y. Empty forms become
// null through jsonText.
std::string jsonPoint(const ExactPoint& p, const PointForms& forms) {
  const std::string yExact = (p.labels & LABEL_ZERO) != 0 ? std::string("0") : forms.y;
  return "{\"x\": " + jsonNumber(p.x) + ", \"y\": " + jsonNumber(p.y) +
         ", \"x_exact\": " + jsonText(forms.x) + ", \"y_exact\": " + jsonText(yExact) +
         ", \"x_enclosure\": [" + jsonNumber(p.xLow) + ", " + jsonNumber(p.xHigh) +
         "], \"labels\": " + jsonLabels(p.labels) +
         ", \"multiplicity\": " + std::to_string(p.multiplicity) + "}";
}

// Only a confirmed row carries "digits". A point index below zero means the row matched no point
// and is written null.
std::string jsonRow(const AuditedRow& r) {
  const std::string digits =
      r.verdict == VERDICT_CONFIRMED ? ", \"digits\": " + std::to_string(r.digits) : "";
  return "{\"x\": " + jsonNumber(r.row.x) + ", \"y\": " + jsonNumber(r.row.y) +
         ", \"labels\": " + jsonLabels(r.labels) + ", \"verdict\": \"" +
         verdictNames(r.verdict).json +
         "\", \"point\": " + (r.point < 0 ? std::string("null") : std::to_string(r.point)) +
         digits + "}";
}

// "[\n    a,\n    b\n  ]": one element per line.
std::string jsonList(const std::vector<std::string>& items) {
  // An empty list stays "[]" on one line, so an empty warnings list ends the document as "[]".
  if (items.empty()) return "[]";
  std::string text = "[\n";
  for (size_t i = 0; i < items.size(); ++i)
    text += "    " + items[i] + (i + 1 < items.size() ? ",\n" : "\n");
  return text + "  ]";
}

// "[1, 4]": indices on one line.
std::string jsonIndices(const std::vector<int>& indices) {
  std::string text = "[";
  for (size_t i = 0; i < indices.size(); ++i)
    text += (i > 0 ? ", " : "") + std::to_string(indices[i]);
  return text + "]";
}

std::string jsonValue(const SketchValue& v) {
  return "{\"exact\": " + jsonText(v.exact) + ", \"double\": " + jsonNumber(v.value) + "}";
}

std::string jsonOptionalValue(const std::optional<SketchValue>& v) {
  return v ? jsonValue(*v) : std::string("null");
}

// [[0, 2], [3, null]]: point indices, null for the range's ends.
std::string jsonStretches(const std::vector<SketchInterval>& stretches) {
  // RANGE_END on either side becomes null, so a stretch from the range's start to point 0 reads
  // [null, 0].
  auto end = [](int i) { return i == RANGE_END ? std::string("null") : std::to_string(i); };
  std::string text = "[";
  for (const SketchInterval& s : stretches)
    text += (text.size() > 1 ? ", [" : "[") + end(s.from) + ", " + end(s.to) + "]";
  return text + "]";
}

// Indexed directly by s.symmetry, so the order must follow the Symmetry values: SYMMETRY_ODD gives
// "odd".
constexpr const char* SYMMETRY_NAMES[] = {"none", "even", "odd"};

std::string jsonInput(const ExactJsonInput& input) {
  std::string coefficients = "[";
  for (const SketchValue& c : input.coefficients)
    coefficients += (coefficients.size() > 1 ? ", " : "") + jsonValue(c);
  // The interval is written only when both ends are set; one end alone gives null.
  const std::string interval = input.lower && input.upper
                                   ? "{\"lower\": " + jsonValue(*input.lower) +
                                         ", \"upper\": " + jsonValue(*input.upper) + "}"
                                   : std::string("null");
  // The coefficients text already holds its opening bracket, so only the closing one is added
  // here.
  return "{\"coefficients\": " + coefficients + "], \"interval\": " + interval + "}";
}

std::string jsonSketch(const CurveSketch& s) {
  // An empty sketch gives a null range. Otherwise each side is null when that bound is unset, as
  // for a side where the range is unbounded.
  const std::string range = s.empty ? std::string("null")
                                    : "{\"lower\": " + jsonOptionalValue(s.least) +
                                          ", \"upper\": " + jsonOptionalValue(s.greatest) + "}";
  // The fragment starts with ",\n" so it splices straight after "outside" in exactJson.
  return ",\n  \"y_intercept\": " + jsonValue(s.yIntercept) + ",\n  \"symmetry\": \"" +
         SYMMETRY_NAMES[s.symmetry] +
         "\",\n  \"limits\": {\"minus_infinity\": " + std::to_string(s.limitBelow) +
         ", \"plus_infinity\": " + std::to_string(s.limitAbove) +
         "},\n  \"increasing\": " + jsonStretches(s.increasing) +
         ",\n  \"decreasing\": " + jsonStretches(s.decreasing) +
         ",\n  \"convex\": " + jsonStretches(s.convex) +
         ",\n  \"concave\": " + jsonStretches(s.concave) + ",\n  \"range\": " + range;
}

std::string jsonAudit(const ScanAudit* audit) {
  // Without an audit nothing is added, so "scan" and "missed" are absent rather than empty.
  if (audit == nullptr) return "";
  std::vector<std::string> scan;
  for (const AuditedRow& r : audit->rows)
    scan.push_back(jsonRow(r));
  return ",\n  \"scan\": " + jsonList(scan) + ",\n  \"missed\": " + jsonIndices(audit->missed);
}

}  // namespace

std::string jsonNumber(double x) {
  if (std::isnan(x)) return "null";
  // 1e999 overflows on reading and parses back as an infinity of the same sign.
  if (std::isinf(x)) return x > 0 ? "1e999" : "-1e999";
  // A negative zero written "-0" would read back as the integer 0.
  if (x == 0.0 && std::signbit(x)) return "-0.0";
  return shortestNumberText(x);
}

std::string jsonString(const std::string& cp850) {
  std::string text = "\"";
  for (char c : cp850) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Each high byte is converted on its own. A result longer than one byte counts as an umlaut
    // the program itself writes.
    const std::string utf8 = u >= 0x80 ? convertCp850ToUtf8(std::string(1, c)) : std::string();
    if (c == '"' || c == '\\') {
      text += '\\';
      text += c;
    } else if (u >= 0x80 && utf8.size() > 1) {
      text += utf8;  // one of the program's own umlauts
    } else if (u < 0x20 || u >= 0x80) {
      // Control bytes, and bytes of an argument in an unknown encoding,
      // keep the document valid UTF-8.
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", u);
      text += escape;
    } else {
      text += c;
    }
  }
  return text + "\"";
}

// Points take their forms by index. A point past the end of forms gets an empty PointForms, so
// both exact fields become null.
std::string exactJson(const ExactJsonInput& input) {
  std::vector<std::string> points, texts;
  const std::vector<ExactPoint>& all = input.analysis.points;
  for (size_t i = 0; i < all.size(); ++i)
    points.push_back(jsonPoint(all[i], i < input.forms.size() ? input.forms[i] : PointForms()));
  for (const std::string& w : input.warnings)
    texts.push_back(jsonString(w));
  // input.sketch is dereferenced without a check, which is why the header marks it required. The
  // key order is fixed: input, points, outside, sketch fields, optional audit, warnings.
  return "{\n  \"input\": " + jsonInput(input) + ",\n  \"points\": " + jsonList(points) +
         ",\n  \"outside\": " + std::to_string(input.analysis.outside) + jsonSketch(*input.sketch) +
         jsonAudit(input.audit) + ",\n  \"warnings\": " + jsonList(texts) + "\n}\n";
}
