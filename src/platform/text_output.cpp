// Text output to the console (standard output).
#include "platform/text_output.h"

#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/number_text.h"
#include "platform/screen.h"

namespace {

// errno of the first failed write to standard output, or 0.
int firstWriteError = 0;

void noteWriteError(int errorNumber) {
  if (firstWriteError == 0) firstWriteError = errorNumber != 0 ? errorNumber : EIO;
}

// Runs before main: a closed standard output gets a descriptor open for
// reading only, so that every write still fails with EBADF as on the closed
// one, while no file the program opens later can take descriptor 1 and
// receive the text.
const bool standardOutputReserved = [] {
  if (fcntl(STDOUT_FILENO, F_GETFD) == -1 && errno == EBADF) {
    const int placeholder = open("/dev/null", O_RDONLY);
    if (placeholder >= 0 && placeholder != STDOUT_FILENO) {
      dup2(placeholder, STDOUT_FILENO);
      close(placeholder);
    }
  }
  return true;
}();

// The standard error line for the failure errorNumber.
std::string writeFailureMessage(int errorNumber) {
  // No umlaut, so that the line reads the same in every character set; the
  // cause in the C locale's words, as the program never sets another.
  return std::string("Fehler beim Schreiben der Ausgabe: ") + std::strerror(errorNumber);
}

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

// Failures are remembered for standard output only: standard error has no
// one left to tell.
void writeStream(std::string_view bytes, bool utf8, std::FILE* stream) {
  const std::string converted = utf8 ? convertCp850ToUtf8(bytes) : std::string();
  const std::string_view text = utf8 ? std::string_view(converted) : bytes;
  if (text.empty()) return;
  if (std::fwrite(text.data(), 1, text.size(), stream) != text.size() && stream == stdout) {
    noteWriteError(errno);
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
  if (lineBreak) writeStream("\r\n", false, stdout);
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
  if (std::fflush(stdout) != 0) noteWriteError(errno);
  // A failure the stream met on its own, such as in an earlier flush.
  if (std::ferror(stdout)) noteWriteError(EIO);
}

void writeStandardOutput(std::string_view bytes) {
  writeStream(bytes, false, stdout);
}

bool textOutputFailed() {
  return firstWriteError != 0 || std::ferror(stdout);
}

int finishTextOutput() {
  (void)standardOutputReserved;
  flushTextOutput();
  if (firstWriteError == 0) return 0;
  if (firstWriteError != EPIPE) {
    printErrorText(writeFailureMessage(firstWriteError), true);
    std::fflush(stderr);
  }
  return 1;
}

void printErrorText(std::string_view text, bool lineBreak) {
  static const bool utf8 = terminalWantsUtf8(STDERR_FILENO);
  writeStream(text, utf8, stderr);
  if (lineBreak) std::fwrite("\r\n", 1, 2, stderr);
}
