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

// Writes bytes to the stream. False when they could not all be written.
bool writeConsole(ConsoleStream stream, std::string_view bytes);
