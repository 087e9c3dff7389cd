// polyvista-snapshot OUT.png KEYS ARGS...: runs polyvista ARGS... in a
// window that exists only in memory. Each byte of KEYS is typed when the
// program polls an empty key queue; once they are used up and the program
// waits for a key, the window's pixels go to OUT.png and the run ends as if
// the window had been closed.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/run.h"
#include "platform/png_file.h"
#include "platform/screen.h"
#include "platform/text_output.h"
#include "platform/window_backend_memory.h"

namespace {

constexpr std::string_view USAGE =
    "usage: polyvista-snapshot OUT.png KEYS [polyvista arguments...]\n"
    "Runs polyvista with the given arguments in a window that exists only in\n"
    "memory and saves what the window shows as the PNG file OUT.png.\n"
    "KEYS are typed into the window one byte at a time, each when the program\n"
    "waits for a key and none is pending (\"\" types none; \"+-\" widens the\n"
    "shown range by 1, then narrows it again). The picture is taken when the\n"
    "KEYS are used up and the program waits for the next key; the run then ends\n"
    "as if the window had been closed. A run that ends earlier (a \"q\" in\n"
    "KEYS, /n, the usage text) writes no picture.\n"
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
  const char close[2] = {static_cast<char>(255), KEY_CLOSE};
  queueKey(std::string_view(close, 2));
}

bool isHelpSwitch(std::string_view argument) {
  return argument == "-h" || argument == "--help" || argument == "/?";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && isHelpSwitch(argv[1])) {
    writeStandardOutput(USAGE);
    return finishTextOutput();
  }
  if (argc < 3) {
    std::fwrite(USAGE.data(), 1, USAGE.size(), stderr);
    return 2;
  }
  outputPath = argv[1];
  keys = argv[2];
  setMemoryKeySource(typeNextKey);
  std::atexit(checkSavedAtExit);

  // The program sees its own name and the arguments behind KEYS.
  std::vector<char*> programArgs;
  programArgs.push_back(argv[0]);
  for (int i = 3; i < argc; ++i)
    programArgs.push_back(argv[i]);
  programArgs.push_back(nullptr);
  return runPolyvista(static_cast<int>(programArgs.size()) - 1, programArgs.data());
}
