// Typed keys as the window's code page 437 bytes.
#include "platform/typed_key.h"

#include "platform/font_cp437.h"

unsigned char cp437ByteFor(uint32_t code) {
  if (code < 0x80) return static_cast<unsigned char>(code);
  for (int b = 0x80; b < 256; ++b) {
    if (CP437_UNICODE[b] == code) return static_cast<unsigned char>(b);
  }
  return '?';
}
