// polyvista-snapshot [--exact] [--mouse X,Y] OUT.png KEYS ARGS...: runs
// polyvista ARGS... (or polyvista-exact ARGS... with --exact) in a window
// that exists only in memory, with the mouse pointer on pixel X,Y if given. Each byte of KEYS is
// typed when the program polls an empty key queue; once they are used up and the program waits for
// a key, the window's pixels go to OUT.png and the run ends as if the window had been closed.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/run.h"
#if POLYVISTA_WITH_EXACT
#include "app/exact_run.h"
#endif
#include "platform/png_file.h"
#include "platform/screen.h"
#include "platform/text_output.h"
#include "platform/window_backend_memory.h"
#include "platform/window_mouse.h"

namespace {

constexpr std::string_view USAGE =
    "usage: polyvista-snapshot [--exact] [--mouse X,Y] OUT.png KEYS [arguments...]\n"
    "Runs polyvista with the given arguments in a window that exists only in\n"
    "memory and saves what the window shows as the PNG file OUT.png.\n"
    "KEYS are typed into the window one byte at a time, each when the program\n"
    "waits for a key and none is pending (\"\" types none; \"+-\" widens the\n"
    "shown range by 1, then narrows it again). The picture is taken when the\n"
    "KEYS are used up and the program waits for the next key; the run then ends\n"
    "as if the window had been closed. A run that ends earlier (a \"q\" in\n"
    "KEYS, /n, the usage text) writes no picture.\n"
    "--exact runs polyvista-exact instead, with its marked points; its text\n"
    "report goes to standard output.\n"
    "--mouse X,Y puts the mouse pointer on pixel X,Y of the window (0,0 is the\n"
    "top-left pixel), which polyvista-exact shows in its readout row.\n"
    "-h, --help or /? shows this text.\n"
    "Exit codes: 0 picture written; 1 no picture (the run ended early, or the\n"
    "file could not be written) or the text output failed; 2 wrong arguments.\n";

std::string outputPath;
std::string keys;
size_t keysTyped = 0;
bool windowPolled = false;
bool saved = false;

[[noreturn]] void failWith(const std::string& message) {
  flushTextOutput();
  std::fprintf(stderr, "polyvista-snapshot: %s\n", message.c_str());
  _exit(1);
}

// Usage and help end the program from inside; a run that never reached the
// end of KEYS in its window has left no picture, and says why.
void checkSavedAtExit() {
  if (saved) return;
  if (!windowPolled) failWith("the run showed no window; " + outputPath + " not written");
  failWith("the run ended after key " + std::to_string(keysTyped) + " of " +
           std::to_string(keys.size()) + "; no picture written");
}

// Called whenever the program finds the key queue empty.
void typeNextKey() {
  windowPolled = true;
  if (keysTyped < keys.size()) {
    queueKey(std::string(1, keys[keysTyped++]));
    return;
  }
  if (!saved) {
    std::string error;
    if (!writePng(windowSurface(), outputPath, error)) failWith(error);
    saved = true;
  }
  queueExtendedKey(KEY_CLOSE);
}

bool isHelpSwitch(std::string_view argument) {
  return argument == "-h" || argument == "--help" || argument == "/?";
}

int wrongArguments(const std::string& why) {
  std::fprintf(stderr, "polyvista-snapshot: %s\n", why.c_str());
  std::fwrite(USAGE.data(), 1, USAGE.size(), stderr);
  return 2;
}

// "X,Y" with two whole numbers from 0 to 99999.
bool parsePixel(std::string_view text, int32_t& x, int32_t& y) {
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return false;
  auto whole = [](std::string_view digits, int32_t& value) {
    if (digits.empty() || digits.size() > 5) return false;
    value = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    return true;
  };
  return whole(text.substr(0, comma), x) && whole(text.substr(comma + 1), y);
}

struct SnapshotSwitches {
  bool exact = false;
  int first = 1;  // the argument index of OUT.png
};

// The switches before OUT.png; false with a message for a wrong one.
bool readSwitches(int argc, char** argv, SnapshotSwitches& switches, std::string& error) {
  int i = 1;
  for (; i < argc && std::string_view(argv[i]).substr(0, 2) == "--"; ++i) {
    const std::string_view name = argv[i];
    if (name == "--exact") {
#if POLYVISTA_WITH_EXACT
      switches.exact = true;
#else
      error = "--exact: this build has no polyvista-exact";
      return false;
#endif
    } else if (name == "--mouse") {
      int32_t x = 0;
      int32_t y = 0;
      if (i + 1 >= argc || !parsePixel(argv[i + 1], x, y)) {
        error = "--mouse needs X,Y, two whole numbers";
        return false;
      }
      setMemoryMousePosition(true, x, y);
      ++i;
    } else {
      error = "unknown switch " + std::string(name);
      return false;
    }
  }
  switches.first = i;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && isHelpSwitch(argv[1])) {
    writeStandardOutput(USAGE);
    return finishTextOutput();
  }
  SnapshotSwitches switches;
  std::string error;
  if (!readSwitches(argc, argv, switches, error)) return wrongArguments(error);
  const int first = switches.first;
  if (argc < first + 2) {
    std::fwrite(USAGE.data(), 1, USAGE.size(), stderr);
    return 2;
  }
  outputPath = argv[first];
  keys = argv[first + 1];
  setMemoryKeySource(typeNextKey);
  std::atexit(checkSavedAtExit);

  // The program sees its own name and the arguments behind KEYS.
  std::vector<char*> programArgs;
  programArgs.push_back(argv[0]);
  for (int i = first + 2; i < argc; ++i)
    programArgs.push_back(argv[i]);
  programArgs.push_back(nullptr);
  const int count = static_cast<int>(programArgs.size()) - 1;
#if POLYVISTA_WITH_EXACT
  if (switches.exact) return runPolyvistaExact(count, programArgs.data());
#endif
  return runPolyvista(count, programArgs.data());
}
