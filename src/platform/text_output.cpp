// Text output to the console (standard output).
#include "platform/text_output.h"

#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/number_text.h"
#include "platform/screen.h"

namespace {

// Decided once per stream: only a terminal whose locale says UTF-8 gets
// converted text. The global locale is left alone so that no number
// conversion can ever depend on it.
bool terminalWantsUtf8(int fd) {
  if (!isatty(fd)) return false;
  locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  if (user == static_cast<locale_t>(nullptr)) return false;
  const char* codeset = nl_langinfo_l(CODESET, user);
  bool utf8 = codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
  freelocale(user);
  return utf8;
}

bool consoleWantsUtf8() {
  static const bool wants = terminalWantsUtf8(STDOUT_FILENO);
  return wants;
}

void writeStream(std::string_view bytes, bool utf8, std::FILE* stream) {
  if (utf8) {
    std::string converted = convertCp850ToUtf8(bytes);
    std::fwrite(converted.data(), 1, converted.size(), stream);
  } else {
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
  }
}

void writeConsole(std::string_view bytes) {
  writeStream(bytes, consoleWantsUtf8(), stdout);
}

}  // namespace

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
  if (lineBreak) std::fwrite("\r\n", 1, 2, stdout);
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
  static const bool utf8 = terminalWantsUtf8(STDERR_FILENO);
  writeStream(text, utf8, stderr);
  if (lineBreak) std::fwrite("\r\n", 1, 2, stderr);
}
