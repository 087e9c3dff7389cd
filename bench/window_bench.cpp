// The real window under a virtual X server (run it under xvfb-run with a
// window manager, see below):
// - BM_FirstFrame: from the start of a polyvista process until its window
//   shows the pixels polyvista-snapshot gives for the same arguments; the
//   counter peak_MB is the process's peak resident memory.
// - BM_IdleCpu: the share of one core polyvista uses while its window waits
//   for a key.
// - BM_ExactFirstFrame, BM_ExactIdleCpu: the same for polyvista-exact
//   -1 3 0 -3.5, whose window shows the certified points marked.
// - BM_ReadoutUpdate: the mouse readout of the marked window rewritten for
//   a new pointer position and shown, without drawing the graph again.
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
#include "plot/marked_display.h"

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

// A measured program: its file, the title of its window, its arguments, and
// the snapshot tool's switch that runs it.
struct MeasuredRun {
  const char* executable;
  const char* title;
  std::vector<std::string> arguments;
  const char* snapshotSwitch;  // "" for polyvista
};

// polyvista with a report of three rows, 800 x 856; polyvista-exact with
// its six marked points.
const MeasuredRun POLYVISTA_RUN = {POLYVISTA_EXECUTABLE, "polyvista", {"1", "0", "-4"}, ""};
const MeasuredRun EXACT_RUN = {
    POLYVISTA_EXACT_EXECUTABLE, "polyvista-exact", {"-1", "3", "0", "-3.5"}, "--exact"};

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

ExpectedFrame snapshotFrame(const MeasuredRun& run) {
  const std::string path = "/tmp/window_bench_" + std::to_string(getpid()) + ".png";
  std::string command =
      std::string(POLYVISTA_SNAPSHOT) + " " + run.snapshotSwitch + " " + path + " ''";
  for (const std::string& a : run.arguments)
    command += " " + a;
  ExpectedFrame frame;
  if (std::system((command + " >/dev/null").c_str()) != 0) return frame;
  frame.pixels = readPngPixels(path, frame.width, frame.height);
  std::remove(path.c_str());
  return frame;
}

int ignoreXErrors(Display*, XErrorEvent*) {
  return 0;
}

// The window with the given title among the top-level windows and their
// children (a window manager puts a frame around it); None when there is
// none yet.
Window findPolyvistaWindow(Display* display, Window parent, int depth, const std::string& name) {
  Window root = None;
  Window parentOfParent = None;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, parent, &root, &parentOfParent, &children, &count)) return None;
  Window found = None;
  for (unsigned i = 0; i < count && found == None; ++i) {
    char* title = nullptr;
    if (XFetchName(display, children[i], &title) && title != nullptr) {
      if (title == name) found = children[i];
      XFree(title);
    }
    if (found == None && depth > 0)
      found = findPolyvistaWindow(display, children[i], depth - 1, name);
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

pid_t startPolyvista(const MeasuredRun& run) {
  const pid_t pid = fork();
  if (pid == 0) {
    // The report of polyvista-exact goes to the console: not measured.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(126);
    std::vector<char*> argv = {const_cast<char*>(run.title)};
    for (const std::string& a : run.arguments)
      argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(run.executable, argv.data());
    _exit(127);
  }
  return pid;
}

// Waits until the window of the run shows the expected frame; false after
// 10 s.
// Checks every 2 ms, which keeps the X server free for the program.
bool awaitFrame(Display* display, const ExpectedFrame& expected, const MeasuredRun& run) {
  const Clock::time_point limit = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < limit) {
    const Window window = findPolyvistaWindow(display, DefaultRootWindow(display), 2, run.title);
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

Display* openBenchDisplay(benchmark::State& state, ExpectedFrame& expected,
                          const MeasuredRun& run) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    state.SkipWithError("no X display: run under xvfb-run");
    return nullptr;
  }
  XSetErrorHandler(ignoreXErrors);
  // The pointer in the screen's corner, away from the window: a pointer
  // over the exact window would show its readout.
  XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, 0, 0);
  XFlush(display);
  expected = snapshotFrame(run);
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

void measureFirstFrame(benchmark::State& state, const MeasuredRun& run) {
  ExpectedFrame expected;
  Display* display = openBenchDisplay(state, expected, run);
  if (display == nullptr) return;
  long peak = 0;
  double cpu = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    const pid_t pid = startPolyvista(run);
    const bool shown = awaitFrame(display, expected, run);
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

void BM_FirstFrame(benchmark::State& state) {
  measureFirstFrame(state, POLYVISTA_RUN);
}
// One run per repetition, so that the median is that of single runs.
BENCHMARK(BM_FirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

void BM_ExactFirstFrame(benchmark::State& state) {
  measureFirstFrame(state, EXACT_RUN);
}
BENCHMARK(BM_ExactFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

void measureIdleCpu(benchmark::State& state, const MeasuredRun& run) {
  ExpectedFrame expected;
  Display* display = openBenchDisplay(state, expected, run);
  if (display == nullptr) return;
  double share = 0;
  for (auto _ : state) {
    const pid_t pid = startPolyvista(run);
    if (!awaitFrame(display, expected, run)) {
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
void BM_IdleCpu(benchmark::State& state) {
  measureIdleCpu(state, POLYVISTA_RUN);
}
BENCHMARK(BM_IdleCpu)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ExactIdleCpu(benchmark::State& state) {
  measureIdleCpu(state, EXACT_RUN);
}
BENCHMARK(BM_ExactIdleCpu)->Unit(benchmark::kMillisecond)->Iterations(1);

// The marked window of x^4 - 2x^2 at 800 pixels with its seven points
// (rows as the report writes them), in the real SDL window; the pointer
// alternates between a free place and the inflection point's marker, and
// each update is shown before the next.
void BM_ReadoutUpdate(benchmark::State& state) {
  MarkedGraph graph;
  graph.f = Polynomial{{1, 0, -2, 0, 0}};
  graph.plotRange = 3;
  graph.polynomialLine = "    Polynom  x^4 +0x^3 -2x^2 +0x +0";
  const struct {
    double x;
    double y;
    uint32_t marks;
    const char* text;
  } points[] = {
      {-1.414213562373095, 0, MARK_ZERO, " Nullstelle  -1.414213562373095"},
      {-1, -1, MARK_MINIMUM, "    Minimum  -1 (y = -1)"},
      {-0.5773502691896257, -0.5555555555555556, MARK_INFLECTION,
       " Wendepunkt  -0.5773502691896257 (y = -0.5555555555555556)"},
      {0, 0, MARK_ZERO | MARK_MAXIMUM, " doppelte Nullstelle     Maximum   0"},
      {0.5773502691896257, -0.5555555555555556, MARK_INFLECTION,
       " Wendepunkt   0.5773502691896257 (y = -0.5555555555555556)"},
      {1, -1, MARK_MINIMUM, "    Minimum   1 (y = -1)"},
      {1.414213562373095, 0, MARK_ZERO, " Nullstelle   1.414213562373095"},
  };
  for (const auto& p : points) {
    graph.rows.push_back(
        {{p.x, p.y, p.marks, static_cast<int32_t>(graph.rows.size()) + 1}, p.text});
  }
  const int32_t height = 800 + 8 * markedTextRows(graph.rows.size(), 800);
  if (std::getenv("DISPLAY") == nullptr ||
      !openWindow(800, height, WINDOW_COLOUR_DEPTH, WINDOW_PAGES)) {
    state.SkipWithError("no X display: run under xvfb-run");
    return;
  }
  defineConstants();
  MarkedView view = startMarkedView(graph);
  showMarkedPass(view);
  pollKey();
  // Free at (100, 388); on the inflection point's marker at (323, 561).
  const MousePosition places[] = {{true, 100, 388, 1.0}, {true, 327, 557, 1.0}};
  int64_t updates = 0;
  for (auto _ : state) {
    if (!updateReadout(view, places[updates % 2])) {
      state.SkipWithError("the readout did not change");
      break;
    }
    pollKey();  // shows the new status row
    ++updates;
  }
  state.counters["updates"] = static_cast<double>(updates);
  destroyImage(view.image);
  closeWindow();
}
BENCHMARK(BM_ReadoutUpdate)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
