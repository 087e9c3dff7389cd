// Window mouse: where the mouse pointer stands over the window's picture.
// Every window backend supplies it (SDL, memory, Win32), each in its own
// file next to its window code. Positions are framebuffer pixels, whatever
// size the window shows the framebuffer at.
#pragma once

#include <cstdint>

struct MousePosition {
  // False when the pointer is outside the picture (also on its black
  // margins), when it left the window, or when no window is open.
  bool inPicture = false;
  int32_t x = 0;  // framebuffer pixel under the pointer
  int32_t y = 0;
  // Screen pixels per framebuffer pixel along x: 2 when the window shows
  // the picture at twice its size. Distances on the screen divide by it.
  double screenPixels = 1.0;
};

// The pointer's place as last reported by the window system; events are
// taken in by pollKey and pauseMs.
MousePosition mousePosition();
