// Console writer: puts the program's text bytes (code page 850, line breaks
// already CR LF) on standard output. One implementation per platform is
// linked: pipes and files always get the bytes unchanged; a terminal or
// console that would show the umlauts wrongly gets them converted.
#pragma once

#include <string_view>

// Writes bytes to standard output. False when they could not all be
// written.
bool writeConsole(std::string_view bytes);
