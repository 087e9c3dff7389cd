// Console writer: puts the program's text bytes (code page 850, line breaks
// already CR LF) on standard output or standard error. One implementation
// per platform is linked: pipes and files always get the bytes unchanged; a
// terminal or console that would show the umlauts wrongly gets them
// converted.
#pragma once

#include <string_view>

enum ConsoleStream {
  CONSOLE_OUTPUT,  // standard output
  CONSOLE_ERROR,   // standard error
};

// Writes bytes to the stream. False, with errno telling why, when they could
// not all be written.
bool writeConsole(ConsoleStream stream, std::string_view bytes);

// Run once before any output. True when standard output was closed at the
// start; its descriptor is then held by the null device, so that no file
// the program opens later can take it and receive the text.
bool holdClosedStandardOutput();
