// The real window under a virtual X server (run it under xvfb-run with a
// window manager, see below):
// - BM_FirstFrame: from the start of a polyvista process until its window
//   shows the pixels polyvista-snapshot gives for the same arguments; the
//   counter peak_MB is the process's peak resident memory.
// - BM_IdleCpu: the share of one core polyvista uses while its window waits
//   for a key.
// - BM_KeyToNewFrame800/factor: a "+" key press sent through the X server
//   to the SDL window, taken from the queue, the graph redrawn (f and three
//   derivatives, 800 x 800) and the frame shown at the given scale factor,
//   which waits for the X server.
//
//   xvfb-run -a -s "-screen 0 2048x2048x24" sh -c 'openbox & sleep 1;
//     build/bin/window_bench'
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <benchmark/benchmark.h>
#include <png.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "analysis/options.h"
#include "analysis/polynomial.h"
#include "eval/variables.h"
#include "platform/screen.h"
#include "plot/display_loop.h"

namespace {

constexpr uint32_t ALL_CURVES =
    FLAG_FIRST_DERIVATIVE | FLAG_SECOND_DERIVATIVE | FLAG_THIRD_DERIVATIVE;

using Clock = std::chrono::steady_clock;

void sendPlus(Display* display, Window window) {
  XKeyEvent key{};
  key.display = display;
  key.window = window;
  key.root = DefaultRootWindow(display);
  key.subwindow = None;
  key.time = CurrentTime;
  key.same_screen = True;
  key.keycode = XKeysymToKeycode(display, XK_plus);
  key.state = ShiftMask;
  key.type = KeyPress;
  XSendEvent(display, window, True, KeyPressMask, reinterpret_cast<XEvent*>(&key));
  key.type = KeyRelease;
  XSendEvent(display, window, True, KeyReleaseMask, reinterpret_cast<XEvent*>(&key));
  XFlush(display);
}

void BM_KeyToNewFrame800(benchmark::State& state) {
  const int factor = static_cast<int>(state.range(0));
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || !openWindow(800, 880, WINDOW_COLOUR_DEPTH, WINDOW_PAGES)) {
    state.SkipWithError("no X display: run under xvfb-run");
    return;
  }
  Display* display = XOpenDisplay(nullptr);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  SDL_Window* sdlWindow = SDL_GetWindowFromID(1);
  if (display == nullptr || !SDL_GetWindowWMInfo(sdlWindow, &info)) {
    state.SkipWithError("cannot reach the window through Xlib");
    closeWindow();
    return;
  }
  SDL_SetWindowSize(sdlWindow, 800 * factor, 880 * factor);
  const Window window = info.info.x11.window;
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  XSync(display, False);
  defineConstants();
  const DisplayCurves curves = makeDisplayCurves(Polynomial{{-1, 3, 0, -3.5}});
  double r = 5.0;
  PlotImage* image = showDisplayPass(curves, 800, ALL_CURVES, 10, r);
  // Shows the first frame, and lets the resize arrive.
  for (int i = 0; i < 50; ++i) {
    pauseMs(2);
    pollKey();
  }
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(sdlWindow, &width, &height);
  if (width != 800 * factor || height != 880 * factor) {
    state.SkipWithError("the window could not be resized: is the X screen large enough?");
  }
  int64_t keys = 0;
  for (auto _ : state) {
    sendPlus(display, window);
    std::string key;
    while (key.empty())
      key = pollKey();
    if (key != "+") {
      state.SkipWithError(("unexpected key " + key).c_str());
      break;
    }
    ++keys;
    r = r == 5.0 ? 6.0 : 5.0;  // the same two graphs in turn
    clearDisplayPass(image, 10);
    image = showDisplayPass(curves, 800, ALL_CURVES, 10, r);
    pollKey();  // shows the new frame
  }
  state.counters["keys"] = static_cast<double>(keys);
  destroyImage(image);
  XCloseDisplay(display);
  closeWindow();
}
BENCHMARK(BM_KeyToNewFrame800)
    ->ArgName("factor")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The arguments of the measured runs: report of three rows, 800 x 856.
const char* const RUN_ARGUMENTS[] = {"1", "0", "-4"};

// RGB pixels of a PNG file, row after row; empty when it cannot be read.
std::vector<uint32_t> readPngPixels(const std::string& path, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_BGRA;
  std::vector<uint32_t> pixels(static_cast<size_t>(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  for (uint32_t& p : pixels)
    p &= 0xFFFFFF;
  return pixels;
}

struct ExpectedFrame {
  std::vector<uint32_t> pixels;
  int width = 0;
  int height = 0;
};

ExpectedFrame snapshotFrame() {
  const std::string path = "/tmp/window_bench_" + std::to_string(getpid()) + ".png";
  std::string command = std::string(POLYVISTA_SNAPSHOT) + " " + path + " ''";
  for (const char* a : RUN_ARGUMENTS)
    command += std::string(" ") + a;
  ExpectedFrame frame;
  if (std::system((command + " >/dev/null").c_str()) != 0) return frame;
  frame.pixels = readPngPixels(path, frame.width, frame.height);
  std::remove(path.c_str());
  return frame;
}

int ignoreXErrors(Display*, XErrorEvent*) {
  return 0;
}

// The window named polyvista among the top-level windows and their
// children (a window manager puts a frame around it); None when there is
// none yet.
Window findPolyvistaWindow(Display* display, Window parent, int depth) {
  Window root = None;
  Window parentOfParent = None;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, parent, &root, &parentOfParent, &children, &count)) return None;
  Window found = None;
  for (unsigned i = 0; i < count && found == None; ++i) {
    char* title = nullptr;
    if (XFetchName(display, children[i], &title) && title != nullptr) {
      if (std::string(title) == "polyvista") found = children[i];
      XFree(title);
    }
    if (found == None && depth > 0) found = findPolyvistaWindow(display, children[i], depth - 1);
  }
  if (children != nullptr) XFree(children);
  return found;
}

bool showsFrame(Display* display, Window window, const ExpectedFrame& expected) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable ||
      attributes.width != expected.width || attributes.height != expected.height) {
    return false;
  }
  XImage* image =
      XGetImage(display, window, 0, 0, expected.width, expected.height, AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  bool same = image->bits_per_pixel == 32;
  for (int y = 0; same && y < expected.height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(image->data + y * image->bytes_per_line);
    const uint32_t* want = expected.pixels.data() + static_cast<size_t>(y) * expected.width;
    for (int x = 0; same && x < expected.width; ++x)
      same = (row[x] & 0xFFFFFF) == want[x];
  }
  XDestroyImage(image);
  return same;
}

pid_t startPolyvista() {
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv = {const_cast<char*>("polyvista")};
    for (const char* a : RUN_ARGUMENTS)
      argv.push_back(const_cast<char*>(a));
    argv.push_back(nullptr);
    execv(POLYVISTA_EXECUTABLE, argv.data());
    _exit(127);
  }
  return pid;
}

// Waits until the window of the run shows the expected frame; false after
// 10 s.
// Checks every 2 ms, which keeps the X server free for the program.
bool awaitFrame(Display* display, const ExpectedFrame& expected) {
  const Clock::time_point limit = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < limit) {
    const Window window = findPolyvistaWindow(display, DefaultRootWindow(display), 2);
    if (window != None && showsFrame(display, window, expected)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

// Ends the run and returns its peak resident memory in kB.
long endPolyvista(pid_t pid) {
  kill(pid, SIGTERM);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  return usage.ru_maxrss;
}

Display* openBenchDisplay(benchmark::State& state, ExpectedFrame& expected) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    state.SkipWithError("no X display: run under xvfb-run");
    return nullptr;
  }
  XSetErrorHandler(ignoreXErrors);
  expected = snapshotFrame();
  if (expected.pixels.empty()) {
    state.SkipWithError("polyvista-snapshot gave no picture");
    XCloseDisplay(display);
    return nullptr;
  }
  return display;
}

// User plus system time of a process in seconds, from /proc.
double cpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14 || i == 15) ticks += std::stod(field);
  }
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void BM_FirstFrame(benchmark::State& state) {
  ExpectedFrame expected;
  Display* display = openBenchDisplay(state, expected);
  if (display == nullptr) return;
  long peak = 0;
  double cpu = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    const pid_t pid = startPolyvista();
    const bool shown = awaitFrame(display, expected);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    cpu += cpuSeconds(pid);
    peak = std::max(peak, endPolyvista(pid));
    if (!shown) {
      state.SkipWithError("the window never showed the snapshot's pixels");
      break;
    }
  }
  state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
  // The program's own processor time until the frame showed, which a busy
  // machine stretches less than the wall-clock time.
  state.counters["cpu_ms"] = cpu * 1000.0 / static_cast<double>(state.iterations());
  XCloseDisplay(display);
}
// One run per repetition, so that the median is that of single runs.
BENCHMARK(BM_FirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

void BM_IdleCpu(benchmark::State& state) {
  ExpectedFrame expected;
  Display* display = openBenchDisplay(state, expected);
  if (display == nullptr) return;
  double share = 0;
  for (auto _ : state) {
    const pid_t pid = startPolyvista();
    if (!awaitFrame(display, expected)) {
      endPolyvista(pid);
      state.SkipWithError("the window never showed the snapshot's pixels");
      break;
    }
    const double before = cpuSeconds(pid);
    const Clock::time_point start = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const double used = cpuSeconds(pid) - before;
    share = used / std::chrono::duration<double>(Clock::now() - start).count();
    endPolyvista(pid);
  }
  state.counters["cpu_percent"] = share * 100.0;
  XCloseDisplay(display);
}
BENCHMARK(BM_IdleCpu)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
