// Typed keys: how a window backend turns a typed character into the byte
// the program receives.
#pragma once

#include <cstdint>

// The window's character set is code page 437: a typed Unicode character
// arrives as its byte there (its own value below 0x80), any character the
// set lacks as "?".
unsigned char cp437ByteFor(uint32_t code);
