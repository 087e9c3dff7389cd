// Text output to the console (standard output).
#include "platform/text_output.h"

#include <cstdio>
#include <string>

#include "platform/console_writer.h"
#include "platform/screen.h"

std::string convertCp850ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    switch (static_cast<unsigned char>(c)) {
      case 0x81:
        out += "\xC3\xBC";  // u with umlaut
        break;
      case 0x84:
        out += "\xC3\xA4";  // a with umlaut
        break;
      case 0x94:
        out += "\xC3\xB6";  // o with umlaut
        break;
      case 0xE1:
        out += "\xC3\x9F";  // sharp s
        break;
      default:
        out += c;
        break;
    }
  }
  return out;
}

void printText(std::string_view text, bool lineBreak) {
  if (windowIsOpen()) {
    windowPrintText(text, lineBreak);
    return;
  }
  writeConsole(text);
  if (lineBreak) writeConsole("\r\n");
}

void flushTextOutput() {
  std::fflush(stdout);
}
