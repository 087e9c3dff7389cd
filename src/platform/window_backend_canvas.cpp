// Canvas window backend: the window of the browser page. The program runs
// in a Web Worker; its frames go to the page, which draws them on a canvas,
// and the page's keys and wheel notches come back as queued keys, its mouse
// pointer as the mouse position. The page's side of each call is in
// window_backend_canvas.js. Without a page (under node) no window opens.
#include <emscripten.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "platform/typed_key.h"
#include "platform/window_backend.h"
#include "platform/window_mouse.h"

extern "C" {
// 1 when a page shows the window of this size, titled with the program's
// name; 0 without one.
int canvasWindowOpen(int32_t width, int32_t height);
void canvasWindowClose();
// Sends width x height pixels, 4 bytes each in the order red, green, blue,
// alpha, to the page.
void canvasWindowPresent(const uint8_t* rgba, int32_t width, int32_t height);
// Keys the page has sent and the program has not taken yet.
int canvasWindowKeyCount();
// The oldest of them: a typed character as its Unicode code (control
// characters included), or a key that types none as minus its code.
int canvasWindowTakeKey();
// Where the page last saw the pointer: 1 and the framebuffer pixel in x and
// y, and the page's pixels per framebuffer pixel in scale, while it is over
// the picture; 0 otherwise.
int canvasWindowMouse(int32_t* x, int32_t* y, double* scale);
// Suspends the program for at least milliseconds; while no key waits it
// sleeps until one arrives or idleMilliseconds pass, whichever is later.
// The page's messages are received meanwhile.
void canvasWindowPause(int32_t milliseconds, int32_t idleMilliseconds);
}

namespace {

// How long an idle pause sleeps at most before the program looks again.
constexpr int32_t IDLE_WAKE_MS = 100;

bool windowShown = false;
std::vector<uint32_t> rgba;
// The pointer as last taken in with the keys.
MousePosition mouse;

// The framebuffer's ARGB words as canvas pixels; the alpha byte of the
// window has no visible effect, so every pixel is opaque.
void convertToCanvasPixels(const Surface& framebuffer) {
  rgba.resize(framebuffer.pixels.size());
  for (size_t i = 0; i < rgba.size(); ++i) {
    const uint32_t argb = framebuffer.pixels[i];
    const uint32_t red = (argb >> 16) & 0xFF;
    const uint32_t green = (argb >> 8) & 0xFF;
    const uint32_t blue = argb & 0xFF;
    // Little-endian memory: the bytes red, green, blue, alpha.
    rgba[i] = 0xFF000000u | (blue << 16) | (green << 8) | red;
  }
}

void queuePageKey(int key) {
  if (key < 0) {
    queueExtendedKey(static_cast<char>(-key));
  } else {
    queueKey(std::string(1, static_cast<char>(cp437ByteFor(static_cast<uint32_t>(key)))));
  }
}

}  // namespace

bool backendOpenWindow(int32_t width, int32_t height) {
  windowShown = canvasWindowOpen(width, height) != 0;
  return windowShown;
}

void backendCloseWindow() {
  if (windowShown) canvasWindowClose();
  windowShown = false;
  rgba = {};
  mouse = {};
}

void backendPresent(const Surface& framebuffer) {
  if (!windowShown) return;
  convertToCanvasPixels(framebuffer);
  canvasWindowPresent(reinterpret_cast<const uint8_t*>(rgba.data()), framebuffer.width,
                      framebuffer.height);
}

bool backendPumpEvents() {
  while (canvasWindowKeyCount() > 0)
    queuePageKey(canvasWindowTakeKey());
  if (windowShown) {
    MousePosition seen;
    seen.inPicture = canvasWindowMouse(&seen.x, &seen.y, &seen.screenPixels) != 0;
    mouse = seen.inPicture ? seen : MousePosition{};
  }
  return false;
}

MousePosition mousePosition() {
  if (!windowIsOpen()) return {};
  return mouse;
}

void backendPause(int32_t milliseconds) {
  if (milliseconds <= 0) return;
  const bool idle = windowShown && queuedKeyCount() == 0 && canvasWindowKeyCount() == 0;
  canvasWindowPause(milliseconds, idle ? IDLE_WAKE_MS : 0);
}
