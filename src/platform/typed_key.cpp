// Typed keys as the window's code page 437 bytes.
#include "platform/typed_key.h"

#include "platform/font_cp437.h"

namespace {

bool continuesSequence(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The character whose UTF-8 sequence starts at text[at]; at moves past it.
// REQUIRES: at < text.size().
uint32_t nextCharacter(std::string_view text, size_t& at) {
  uint32_t code = static_cast<unsigned char>(text[at++]);
  int more = 0;
  if (code >= 0xF0) {
    code &= 0x07;
    more = 3;
  } else if (code >= 0xE0) {
    code &= 0x0F;
    more = 2;
  } else if (code >= 0xC0) {
    code &= 0x1F;
    more = 1;
  }
  for (; more > 0 && at < text.size() && continuesSequence(text[at]); --more, ++at)
    code = (code << 6) | (static_cast<unsigned char>(text[at]) & 0x3F);
  return code;
}

}  // namespace

unsigned char cp437ByteFor(uint32_t code) {
  if (code < 0x80) return static_cast<unsigned char>(code);
  for (int b = 0x80; b < 256; ++b) {
    if (CP437_UNICODE[b] == code) return static_cast<unsigned char>(b);
  }
  return '?';
}

std::string cp437BytesForUtf8(std::string_view text) {
  std::string bytes;
  for (size_t at = 0; at < text.size();)
    bytes += static_cast<char>(cp437ByteFor(nextCharacter(text, at)));
  return bytes;
}
