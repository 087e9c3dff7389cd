// Text output to the console (standard output).
#include "platform/text_output.h"

#include <cstdio>
#include <string>

#include "platform/console_writer.h"
#include "platform/number_text.h"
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
  writeConsole(CONSOLE_OUTPUT, text);
  if (lineBreak) writeConsole(CONSOLE_OUTPUT, "\r\n");
}

void printNumber(double x) {
  char buffer[NUMBER_TEXT_CAPACITY + 1];
  int length = formatNumberInto(x, buffer + 1);
  if (buffer[1] == '-') {
    printText(std::string_view(buffer + 1, static_cast<size_t>(length)), false);
  } else {
    buffer[0] = ' ';
    printText(std::string_view(buffer, static_cast<size_t>(length) + 1), false);
  }
}

void flushTextOutput() {
  std::fflush(stdout);
}

void printErrorText(std::string_view text, bool lineBreak) {
  writeConsole(CONSOLE_ERROR, text);
  if (lineBreak) writeConsole(CONSOLE_ERROR, "\r\n");
}
