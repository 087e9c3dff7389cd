// Text output to the console (standard output).
#include "platform/text_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/console_writer.h"
#include "platform/cp850_literal.h"
#include "platform/number_text.h"
#include "platform/screen.h"

namespace {

// errno of the first failed write to standard output, or 0.
int firstWriteError = 0;

bool windowTextEcho = false;

// The UTF-8 form of a code page 850 byte that has one in CP850_CHARACTERS,
// else the byte itself.
std::string_view utf8Of(const char& c) {
  for (const Cp850Character& character : CP850_CHARACTERS) {
    if (character.cp850 == c) return character.utf8;
  }
  return std::string_view(&c, 1);
}

void noteWriteError(int errorNumber) {
  if (firstWriteError == 0) firstWriteError = errorNumber != 0 ? errorNumber : EIO;
}

// Runs before main: a closed standard output fails every write.
const bool standardOutputChecked = [] {
  if (holdClosedStandardOutput()) noteWriteError(EBADF);
  return true;
}();

// The standard error line for the failure errorNumber.
std::string writeFailureMessage(int errorNumber) {
  // No umlaut, so that the line reads the same in every character set; the
  // cause in the C locale's words, as the program never sets another.
  return std::string("Fehler beim Schreiben der Ausgabe: ") + std::strerror(errorNumber);
}

// Failures are remembered for standard output only: standard error has no
// one left to tell.
void writeStream(std::string_view bytes, ConsoleStream stream) {
  if (bytes.empty()) return;
  errno = 0;
  if (!writeConsole(stream, bytes) && stream == CONSOLE_OUTPUT) noteWriteError(errno);
}

}  // namespace

std::string convertCp850ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text)
    out += utf8Of(c);
  return out;
}

void setWindowTextEcho(bool echo) {
  if (windowTextEcho && !echo) flushTextOutput();
  windowTextEcho = echo;
}

void printText(std::string_view text, bool lineBreak) {
  if (windowIsOpen()) {
    windowPrintText(text, lineBreak);
    if (!windowTextEcho) return;
  }
  writeStream(text, CONSOLE_OUTPUT);
  if (lineBreak) writeStream("\r\n", CONSOLE_OUTPUT);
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
  if (bytes.empty()) return;
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) noteWriteError(errno);
}

bool textOutputFailed() {
  return firstWriteError != 0 || std::ferror(stdout);
}

int finishTextOutput() {
  (void)standardOutputChecked;
  flushTextOutput();
  if (firstWriteError == 0) return 0;
  if (firstWriteError != EPIPE) {
    printErrorText(writeFailureMessage(firstWriteError), true);
    std::fflush(stderr);
  }
  return 1;
}

void printErrorText(std::string_view text, bool lineBreak) {
  writeStream(text, CONSOLE_ERROR);
  if (lineBreak) writeStream("\r\n", CONSOLE_ERROR);
}
