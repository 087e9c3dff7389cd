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

// Writes formatNumber(x) at the cursor, with one blank in front unless the
// text starts with "-". No line break.
void printNumber(double x);

// Flushes pending console output; called before the process ends.
void flushTextOutput();

// Converts the code page 850 bytes 0x81, 0x84, 0x94 and 0xE1 to UTF-8;
// every other byte is copied unchanged.
std::string convertCp850ToUtf8(std::string_view text);
