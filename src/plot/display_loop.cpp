// Display loop: render, combine with the window, print legend and prompt,
// wait for a key.
#include "plot/display_loop.h"

#include <cmath>
#include <string>

#include "analysis/options.h"
#include "platform/cp850_literal.h"
#include "platform/screen.h"
#include "platform/text_output.h"
#include "plot/plot_renderer.h"

namespace {

// Encoded as code page 850 for the text output; it is printed on the graph's bottom text row by
// showDisplayImage.
constexpr std::string_view PROMPT = "zum Beenden beliebige Taste drücken"_cp850;

struct Curve {
  uint32_t flag;
  uint32_t colour;
  const char* name;
};

// The order must stay first, second, third: renderDisplayGraph pairs entry i with d1, d2 and d3 by
// index.
constexpr Curve DERIVATIVES[] = {
    {FLAG_FIRST_DERIVATIVE, COLOUR_YELLOW, "f'(x)"},
    {FLAG_SECOND_DERIVATIVE, COLOUR_RED, "f''(x)"},
    {FLAG_THIRD_DERIVATIVE, COLOUR_GREEN, "f'''(x)"},
};

constexpr uint32_t ANY_DERIVATIVE =
    FLAG_FIRST_DERIVATIVE | FLAG_SECOND_DERIVATIVE | FLAG_THIRD_DERIVATIVE;

// A text row counted from the graph's size: nearest, halves to even.
int32_t textRowNear(int32_t rowsAbove, int32_t graphSize) {
  // Half rows round to even under the default rounding mode: 30 rows above and a graphSize of 804
  // give 30 + 100.5, so row 130.
  return static_cast<int32_t>(std::nearbyint(rowsAbove + graphSize / 8.0));
}

// Only the derivatives set in flags get a legend line, in table order, each with its curve colour
// before a white name.
void printLegend(uint32_t flags, int32_t textRows, int32_t graphSize) {
  setCursor(textRowNear(textRows - 10, graphSize), 1);
  setTextColour(COLOUR_WHITE);
  printText(" _____ f(x)", true);
  for (const Curve& curve : DERIVATIVES) {
    if ((flags & curve.flag) == 0) continue;
    setTextColour(curve.colour);
    printText("", true);
    printText(" _____ ", false);
    setTextColour(COLOUR_WHITE);
    printText(curve.name, true);
  }
}

float graphTop(int32_t textRows) {
  return static_cast<float>(TEXT_CELL_PIXELS * textRows);
}

// Polls once a millisecond until a key is queued; window messages such as the mouse wheel also
// arrive as keys here.
std::string waitForKey() {
  std::string key = pollKey();
  while (key.empty()) {
    pauseMs(1);
    key = pollKey();
  }
  return key;
}

}  // namespace

// Each derivative is taken from the one before, and all four texts are built once, so every redraw
// reuses them.
DisplayCurves makeDisplayCurves(const Polynomial& f) {
  Polynomial d1;
  Polynomial d2;
  Polynomial d3;
  derivePolynomial(f, d1);
  derivePolynomial(d1, d2);
  derivePolynomial(d2, d3);
  return {polynomialText(f, POLYNOMIAL_EXPRESSION), polynomialText(d1, POLYNOMIAL_EXPRESSION),
          polynomialText(d2, POLYNOMIAL_EXPRESSION), polynomialText(d3, POLYNOMIAL_EXPRESSION)};
}

PlotImage* renderDisplayGraph(const DisplayCurves& curves, int32_t graphSize, uint32_t flags,
                              double r) {
  // A square view from -r to r on both axes, with axes; if no image comes back the pass still
  // prints legend and prompt.
  PlotImage* image = createPlot(curves.f, -r, r, -r, r, graphSize, graphSize, 1.0, 1.0,
                                COLOUR_WHITE, PLOT_WITH_AXES);
  if (image == nullptr) return nullptr;
  const std::string* texts[] = {&curves.d1, &curves.d2, &curves.d3};
  for (int i = 0; i < 3; ++i) {
    if ((flags & DERIVATIVES[i].flag) == 0) continue;
    renderPlot(image, *texts[i], -r, r, -r, r, 1.0, 1.0, DERIVATIVES[i].colour, PLOT_CURVE_ONLY);
  }
  return image;
}

PlotImage* showDisplayPass(const DisplayCurves& curves, int32_t graphSize, uint32_t flags,
                           int32_t textRows, double r) {
  PlotImage* image = renderDisplayGraph(curves, graphSize, flags, r);
  showDisplayImage(image, graphSize, flags, textRows);
  return image;
}

void showDisplayImage(const PlotImage* image, int32_t graphSize, uint32_t flags, int32_t textRows) {
  if (image != nullptr) blitImage(image, 0, graphTop(textRows), BLIT_XOR);
  if ((flags & ANY_DERIVATIVE) != 0) printLegend(flags, textRows, graphSize);
  setCursor(textRowNear(textRows - 1, graphSize), 2);
  printText(PROMPT, false);
}

// "-" subtracts only while r exceeds 1, so a whole r never drops below 1, while r = 1.5 becomes
// 0.5 and stays there; any other key returns false.
bool applyRangeKey(const std::string& key, double& r) {
  if (key == "+") {
    r = r + 1.0;
  } else if (key == "-") {
    if (r > 1.0) r = r - 1.0;
  } else {
    return false;
  }
  return true;
}

void clearDisplayPass(PlotImage* image, int32_t textRows) {
  if (image == nullptr) return;
  // Black image copied over the graph area: clears the curves and the
  // legend and prompt printed on it, and any report text run into it.
  const SurfaceSize size = imageSize(image);
  fillBox(image, 0, 0, static_cast<float>(size.width), static_cast<float>(size.height),
          COLOUR_BLACK);
  blitImage(image, 0, graphTop(textRows), BLIT_COPY);
  destroyImage(image);
}

void runDisplayLoop(const Polynomial& f, int32_t graphSize, uint32_t flags, int32_t textRows,
                    double plotRange) {
  // Without an open window nothing is rendered and no key is awaited.
  if (!windowIsOpen()) return;
  const DisplayCurves curves = makeDisplayCurves(f);
  double r = plotRange;
  for (;;) {
    PlotImage* image = showDisplayPass(curves, graphSize, flags, textRows, r);
    // A key other than "+" or "-" ends the loop with the last graph left on screen; only its image
    // is freed.
    if (!applyRangeKey(waitForKey(), r)) {
      destroyImage(image);
      return;
    }
    // The old graph is wiped before the next pass, which XOR-blits the new one.
    clearDisplayPass(image, textRows);
  }
}
