// Text output: where the program's texts go. Until the graphics window is
// open they go to standard output, byte for byte in code page 850 with CR LF
// line breaks. On a terminal whose character set is UTF-8 the four
// non-ASCII characters the program writes are sent as UTF-8 instead, and a
// Windows console gets the text as UTF-16, so that they read correctly
// there; pipes and files always get the bytes (console_writer.h).
#pragma once

#include <string>
#include <string_view>

// Writes text at the cursor, then a line break if lineBreak is set.
void printText(std::string_view text, bool lineBreak);

// Writes text to standard error by the same rules as the console output
// (code page 850 and CR LF; UTF-8 on a UTF-8 terminal), then a line break
// if lineBreak is set. The window never receives it.
void printErrorText(std::string_view text, bool lineBreak);

// While set, text written into the window goes to standard output as well,
// as it would without the window. The browser page shows the report this
// way as text above the window's picture. Clearing it flushes standard
// output. Off at the start.
void setWindowTextEcho(bool echo);

// Writes formatNumber(x) at the cursor, with one blank in front unless the
// text starts with "-". No line break.
void printNumber(double x);

// Flushes pending console output. A failure is remembered as for printText.
void flushTextOutput();

// Failed writes. Every write to standard output (printText on the console,
// writeStandardOutput, the flushes) that fails is remembered, the first
// failure's errno kept. A closed standard output counts as failed from the
// start; its descriptor is then held by /dev/null so that no file the
// program opens later can receive the text.
//
// Usage, in every program: write with printText or writeStandardOutput, end
// with `return finishTextOutput();` (or `std::exit(finishTextOutput())`).

// Writes bytes to standard output exactly as given (no line-break or
// character conversion), for the companion tools' own texts.
void writeStandardOutput(std::string_view bytes);

// True once a write to standard output or a flush has failed; a program that
// could go on writing for long (reading its input, say) stops then.
bool textOutputFailed();

// The last step of a program: flushes standard output and returns the exit
// code to end with. 0 when every write succeeded. Otherwise 1, after one line
// "Fehler beim Schreiben der Ausgabe: <strerror text>" on standard error
// (printErrorText, so CR LF as every German line) --
// except when a reader closed the pipe (EPIPE), which ends quietly. Unless
// SIGPIPE is ignored, such a reader ends the process by the signal at the
// failing write already, as with other Unix tools.
int finishTextOutput();

// Converts the code page 850 bytes of CP850_CHARACTERS (cp850_literal.h):
// 0x81, 0x84, 0x94 and 0xE1, to UTF-8; every other byte is copied unchanged.
std::string convertCp850ToUtf8(std::string_view text);
