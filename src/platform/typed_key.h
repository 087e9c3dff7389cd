// Typed keys: how a window backend turns a typed character into the byte
// the program receives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The window's character set is code page 437: a typed Unicode character
// arrives as its byte there (its own value below 0x80), any character the
// set lacks as "?".
unsigned char cp437ByteFor(uint32_t code);

// Typed UTF-8 text as the bytes the window receives, one per character
// (cp437ByteFor). Broken text gives no error: a lead byte takes the
// continuation bytes that follow it, at most as many as it announces (a byte
// from 0xF8 up counts as the lead of four); a byte that continues no
// sequence is the character of its own value.
std::string cp437BytesForUtf8(std::string_view text);
