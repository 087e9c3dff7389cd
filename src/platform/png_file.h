// PNG files of surfaces, for saving what the window shows.
#pragma once

#include <string>

#include "platform/surface.h"

// Writes s as an 8-bit RGB PNG (the alpha byte has no visible effect and is
// left out). The file appears under path only when it is complete, replacing
// any file there. False, with a message naming path and the cause
// ("cannot create PATH: <strerror text>", "cannot write PATH: ..."), when
// it cannot be written; nothing is then left behind.
bool writePng(const Surface& s, const std::string& path, std::string& error);
