// SDL window backend: shows the framebuffer in a real window, fitted to the
// desktop and scaled to whatever size the window is given, and turns the
// window's keyboard and mouse wheel events into queued keys; it also keeps
// the mouse pointer's place for the mouse service.
//
// The SDL library is loaded only when a window is wanted. Linking it would
// load it and the display libraries it pulls in at every start, which costs
// more than a whole text-mode run.
#include <SDL.h>
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "platform/typed_key.h"
#include "platform/window_backend.h"
#include "platform/window_fit.h"
#include "platform/window_mouse.h"

namespace {

// The SDL functions this backend calls, resolved from the shared library.
// clang-format off
#define SDL_FUNCTIONS(X) \
  X(SDL_Init) \
  X(SDL_Quit) \
  X(SDL_SetHint) \
  X(SDL_GetCurrentVideoDriver) \
  X(SDL_CreateWindow) \
  X(SDL_DestroyWindow) \
  X(SDL_GetWindowSurface) \
  X(SDL_UpdateWindowSurface) \
  X(SDL_LockSurface) \
  X(SDL_UnlockSurface) \
  X(SDL_ConvertPixels) \
  X(SDL_StartTextInput) \
  X(SDL_PollEvent) \
  X(SDL_Delay) \
  X(SDL_GetDisplayUsableBounds) \
  X(SDL_GetWindowDisplayIndex) \
  X(SDL_GetWindowBordersSize) \
  X(SDL_SetWindowSize) \
  X(SDL_SetWindowPosition) \
  X(SDL_GetWindowPosition) \
  X(SDL_GetWindowSize) \
  X(SDL_FillRect) \
  X(SDL_CreateRGBSurfaceWithFormatFrom) \
  X(SDL_FreeSurface) \
  X(SDL_SoftStretch) \
  X(SDL_SoftStretchLinear) \
  X(SDL_WaitEventTimeout) \
  X(SDL_GetTicks) \
  X(SDL_PumpEvents)
// clang-format on

struct SdlLibrary {
#define SDL_POINTER(name) decltype(&::name) name = nullptr;
  SDL_FUNCTIONS(SDL_POINTER)
#undef SDL_POINTER
};

SdlLibrary sdl;
bool sdlLoaded = false;

// False when the library or one of its functions is missing; the program
// then has no window, as on a machine without a display.
bool loadSdl() {
  if (sdlLoaded) return true;
  void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return false;
  SdlLibrary loaded;
  bool complete = true;
#define SDL_RESOLVE(name)                                                   \
  loaded.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name)); \
  complete = complete && loaded.name != nullptr;
  SDL_FUNCTIONS(SDL_RESOLVE)
#undef SDL_RESOLVE
  if (!complete) {
    dlclose(library);
    return false;
  }
  sdl = loaded;
  sdlLoaded = true;
  return true;
}

SDL_Window* window = nullptr;
PixelSize frameSize;
// The framebuffer in the window's pixel format, when that is not XRGB.
std::vector<uint32_t> converted;

// How long an idle pause sleeps at most before it looks again.
constexpr Uint32 IDLE_WAKE_MS = 50;

// The size the window opened with, and when; whether it has been fitted to
// the window manager's decorations, which are looked for this long.
PixelSize openedSize;
Uint32 openedAt = 0;
bool bordersFitted = false;
constexpr Uint32 BORDERS_WAIT_MS = 1000;

// The second byte of keys that type no character, the codes a PC keyboard
// reports for them.
char extendedCode(SDL_Keycode key) {
  switch (key) {
    case SDLK_F1:
      return 59;
    case SDLK_F2:
      return 60;
    case SDLK_F3:
      return 61;
    case SDLK_F4:
      return 62;
    case SDLK_F5:
      return 63;
    case SDLK_F6:
      return 64;
    case SDLK_F7:
      return 65;
    case SDLK_F8:
      return 66;
    case SDLK_F9:
      return 67;
    case SDLK_F10:
      return 68;
    case SDLK_HOME:
      return 71;
    case SDLK_UP:
      return 72;
    case SDLK_PAGEUP:
      return 73;
    case SDLK_LEFT:
      return 75;
    case SDLK_RIGHT:
      return 77;
    case SDLK_END:
      return 79;
    case SDLK_DOWN:
      return 80;
    case SDLK_PAGEDOWN:
      return 81;
    case SDLK_INSERT:
      return 82;
    case SDLK_DELETE:
      return 83;
    case SDLK_F11:
      return static_cast<char>(133);
    case SDLK_F12:
      return static_cast<char>(134);
    default:
      return 0;
  }
}

// Keys that type a control character, which SDL's text input leaves out.
char controlCharacter(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return '\r';
    case SDLK_ESCAPE:
      return 27;
    case SDLK_BACKSPACE:
      return 8;
    case SDLK_TAB:
      return '\t';
    default:
      break;
  }
  if ((key.mod & KMOD_CTRL) != 0 && key.sym >= SDLK_a && key.sym <= SDLK_z) {
    return static_cast<char>(key.sym - SDLK_a + 1);
  }
  return 0;
}

void queueKeyDown(const SDL_Keysym& key) {
  if (char c = controlCharacter(key)) {
    queueKey(std::string(1, c));
  } else if (char code = extendedCode(key.sym)) {
    queueExtendedKey(code);
  }
}

void queueTypedText(const char* text) {
  for (char byte : cp437BytesForUtf8(text))
    queueKey(std::string(1, byte));
}

// A desktop window needs a display server. SDL would otherwise settle for
// its offscreen or dummy driver, whose window nobody sees and whose keys
// never come, and probing for Wayland without a session writes complaints
// to the error stream; so only the servers the environment names are tried.
// A driver chosen in SDL_VIDEODRIVER is tried as it stands.
bool initVideo() {
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  if (chosen != nullptr && chosen[0] != '\0') return sdl.SDL_Init(SDL_INIT_VIDEO) == 0;
  const struct {
    const char* driver;
    const char* variable;
  } servers[] = {{"x11", "DISPLAY"}, {"wayland", "WAYLAND_DISPLAY"}};
  for (const auto& server : servers) {
    const char* value = std::getenv(server.variable);
    if (value == nullptr || value[0] == '\0') continue;
    sdl.SDL_SetHint(SDL_HINT_VIDEODRIVER, server.driver);
    if (sdl.SDL_Init(SDL_INIT_VIDEO) == 0) return true;
    sdl.SDL_Quit();
  }
  return false;
}

bool invisibleDriver() {
  const char* driver = sdl.SDL_GetCurrentVideoDriver();
  return driver == nullptr || std::strcmp(driver, "offscreen") == 0 ||
         std::strcmp(driver, "dummy") == 0;
}

void closeAtExit() {
  if (!sdlLoaded) return;
  if (window != nullptr) sdl.SDL_DestroyWindow(window);
  window = nullptr;
  sdl.SDL_Quit();
}

// The usable area of a display (its work area), or an empty one when the
// desktop does not tell.
PixelRect usableArea(int display) {
  SDL_Rect area{};
  if (display < 0 || sdl.SDL_GetDisplayUsableBounds(display, &area) != 0) return {};
  return {area.x, area.y, area.w, area.h};
}

// The window manager tells the decorations only after the window is on the
// screen; size and place are then corrected once, so that the whole window
// with its title bar lies on the screen. Without decorations (no window
// manager) nothing needs correcting, so the check ends after a short time.
void fitAroundBorders() {
  if (bordersFitted || sdl.SDL_GetTicks() - openedAt > BORDERS_WAIT_MS) return;
  // A window that the user or the window manager has resized meanwhile
  // (maximised, say) keeps its size and place.
  int width = 0;
  int height = 0;
  sdl.SDL_GetWindowSize(window, &width, &height);
  if (width != openedSize.width || height != openedSize.height) {
    bordersFitted = true;
    return;
  }
  WindowBorders borders;
  if (sdl.SDL_GetWindowBordersSize(window, &borders.top, &borders.left, &borders.bottom,
                                   &borders.right) != 0) {
    return;
  }
  if (borders.top == 0 && borders.left == 0 && borders.bottom == 0 && borders.right == 0) return;
  bordersFitted = true;
  const PixelRect fitted =
      openingRect(frameSize, usableArea(sdl.SDL_GetWindowDisplayIndex(window)), borders);
  if (fitted.x == FIT_POSITION_UNKNOWN) return;
  if (fitted.width != width || fitted.height != height) {
    sdl.SDL_SetWindowSize(window, fitted.width, fitted.height);
  }
  int x = 0;
  int y = 0;
  sdl.SDL_GetWindowPosition(window, &x, &y);
  if (x != fitted.x || y != fitted.y) sdl.SDL_SetWindowPosition(window, fitted.x, fitted.y);
}

// Black over the parts of target that the picture does not cover.
void blackenAround(SDL_Surface* target, PixelRect picture) {
  const FrameMargins margins = blackMargins({target->w, target->h}, picture);
  for (int32_t i = 0; i < margins.count; ++i) {
    const PixelRect& strip = margins.strips[i];
    const SDL_Rect area{strip.x, strip.y, strip.width, strip.height};
    sdl.SDL_FillRect(target, &area, 0);
  }
}

// The framebuffer, whose alpha byte has no visible effect, read as XRGB;
// converted first when the window's pixels have another format.
SDL_Surface* sourceIn(const Surface& framebuffer, Uint32 format) {
  void* pixels = const_cast<uint32_t*>(framebuffer.pixels.data());
  int pitch = framebuffer.width * 4;
  if (format != SDL_PIXELFORMAT_RGB888) {
    // Any window pixel format has at most 4 bytes per pixel.
    converted.resize(framebuffer.pixels.size());
    if (sdl.SDL_ConvertPixels(framebuffer.width, framebuffer.height, SDL_PIXELFORMAT_RGB888, pixels,
                              pitch, format, converted.data(), pitch) != 0) {
      return nullptr;
    }
    pixels = converted.data();
  }
  return sdl.SDL_CreateRGBSurfaceWithFormatFrom(pixels, framebuffer.width, framebuffer.height,
                                                SDL_BITSPERPIXEL(format), pitch, format);
}

void drawScaled(const Surface& framebuffer, SDL_Surface* target, const FramePlacement& placement) {
  SDL_Surface* source = sourceIn(framebuffer, target->format->format);
  if (source == nullptr) return;
  SDL_Rect to{placement.rect.x, placement.rect.y, placement.rect.width, placement.rect.height};
  // Linear filtering works on 32-bit pixels only; other formats stay sharp.
  const bool smooth = placement.filter == ScaleFilter::LINEAR && target->format->BytesPerPixel == 4;
  if (smooth) {
    sdl.SDL_SoftStretchLinear(source, nullptr, target, &to);
  } else {
    sdl.SDL_SoftStretch(source, nullptr, target, &to);
  }
  sdl.SDL_FreeSurface(source);
}

// Each notch of the wheel queues the key it stands for: away from the user
// (up) "-", which narrows the shown range and so zooms in, as graphing
// tools do; towards the user "+". More notches than the queue holds would
// only drop each other.
void queueWheelNotches(const SDL_MouseWheelEvent& wheel) {
  int notches = std::clamp(wheel.y, -KEY_QUEUE_CAPACITY, KEY_QUEUE_CAPACITY);
  if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
  for (; notches > 0; --notches)
    queueKey("-");
  for (; notches < 0; ++notches)
    queueKey("+");
}

// The pointer in window coordinates, while it is over the window.
bool pointerInWindow = false;
int pointerX = 0;
int pointerY = 0;

// The title: the program file's name without directory, as on Windows.
std::string programTitle() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  std::string name(path, length > 0 ? static_cast<size_t>(length) : 0);
  const size_t slash = name.find_last_of('/');
  if (slash != std::string::npos) name.erase(0, slash + 1);
  return name.empty() ? "polyvista" : name;
}

}  // namespace

bool backendOpenWindow(int32_t width, int32_t height) {
  if (!loadSdl()) return false;
  // Ctrl+C in the terminal should end the program at once, not queue a key.
  sdl.SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The window's own pixel buffer (shared memory on X11) instead of an
  // OpenGL texture: under a software OpenGL that costs about 100 MB and a
  // large part of the start-up, and the scaling is done here anyway.
  sdl.SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A window that waits for a key is no reason to keep the screen awake.
  sdl.SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (!initVideo()) return false;
  if (invisibleDriver()) {
    sdl.SDL_Quit();
    return false;
  }
  frameSize = {width, height};
  const PixelRect opening = openingRect(frameSize, usableArea(0), {});
  const bool placed = opening.x != FIT_POSITION_UNKNOWN;
  window = sdl.SDL_CreateWindow(
      programTitle().c_str(), placed ? opening.x : static_cast<int>(SDL_WINDOWPOS_CENTERED),
      placed ? opening.y : static_cast<int>(SDL_WINDOWPOS_CENTERED), opening.width, opening.height,
      SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  if (window == nullptr) {
    closeAtExit();
    return false;
  }
  openedSize = {opening.width, opening.height};
  openedAt = sdl.SDL_GetTicks();
  bordersFitted = false;
  sdl.SDL_PumpEvents();
  fitAroundBorders();
  if (sdl.SDL_GetWindowSurface(window) == nullptr) {
    closeAtExit();
    return false;
  }
  static bool registered = false;
  if (!registered) std::atexit(closeAtExit);
  registered = true;
  sdl.SDL_StartTextInput();
  return true;
}

void backendCloseWindow() {
  closeAtExit();
}

void backendPresent(const Surface& framebuffer) {
  if (window == nullptr) return;
  SDL_Surface* target = sdl.SDL_GetWindowSurface(window);
  if (target == nullptr) return;
  const FramePlacement placement =
      placeFrame({framebuffer.width, framebuffer.height}, {target->w, target->h});
  blackenAround(target, placement.rect);
  if (placement.rect.width > 0) drawScaled(framebuffer, target, placement);
  sdl.SDL_UpdateWindowSurface(window);
}

bool backendPumpEvents() {
  if (window != nullptr) fitAroundBorders();
  bool exposed = false;
  SDL_Event event;
  while (sdl.SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_TEXTINPUT:
        queueTypedText(event.text.text);
        break;
      case SDL_KEYDOWN:
        queueKeyDown(event.key.keysym);
        break;
      case SDL_MOUSEWHEEL:
        queueWheelNotches(event.wheel);
        break;
      case SDL_MOUSEMOTION:
        pointerInWindow = true;
        pointerX = event.motion.x;
        pointerY = event.motion.y;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
          queueExtendedKey(KEY_CLOSE);
        } else if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
          pointerInWindow = false;
        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                   event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          exposed = true;
        }
        break;
      default:
        break;
    }
  }
  return exposed;
}

// While no key waits, the program can only go on after a window event, so
// the pause sleeps until one arrives (or IDLE_WAKE_MS passes) instead of
// waking a thousand times a second; it never ends before the time asked.
void backendPause(int32_t milliseconds) {
  if (milliseconds <= 0) return;
  if (!sdlLoaded) {
    timespec pause{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    nanosleep(&pause, nullptr);
    return;
  }
  const Uint32 start = sdl.SDL_GetTicks();
  if (window != nullptr && queuedKeyCount() == 0) sdl.SDL_WaitEventTimeout(nullptr, IDLE_WAKE_MS);
  const Uint32 waited = sdl.SDL_GetTicks() - start;
  const Uint32 wanted = static_cast<Uint32>(milliseconds);
  if (waited < wanted) sdl.SDL_Delay(wanted - waited);
}

MousePosition mousePosition() {
  if (window == nullptr || !pointerInWindow) return {};
  int width = 0;
  int height = 0;
  sdl.SDL_GetWindowSize(window, &width, &height);
  return pictureSpot(frameSize, {width, height}, pointerX, pointerY);
}
