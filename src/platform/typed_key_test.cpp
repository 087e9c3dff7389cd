#include "platform/typed_key.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Cp437BytesForUtf8, OneByteForEachTypedCharacter) {
  struct Case {
    std::string utf8;
    std::string bytes;
  };
  const Case cases[] = {
      {"", ""},
      {"a+ 1\r", "a+ 1\r"},
      // Two bytes.
      {"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F", "\x84\x94\x81\xE1"},  // a o u umlaut, sharp s
      {"\xC3\xA9\xC2\xA0", "\x82\xFF"},                          // e acute, no-break space
      // Three bytes: box drawing, Greek omega.
      {"\xE2\x94\x80\xCE\xA9", "\xC4\xEA"},
      // Outside the window's character set: euro sign, an emoji (four bytes).
      {"\xE2\x82\xAC", "?"},
      {"x\xF0\x9F\x98\x80y", "x?y"},
      // An arrow has a glyph below 0x20, but typed it is no control key.
      {"\xE2\x86\x92", "?"},
      // A lone continuation byte is the character of its value (inverted !).
      {"\xA1", "\xAD"},
      // A sequence broken off: its lead byte's bits alone, then what follows.
      {"\xC3"
       "a",
       "\x03"
       "a"},
      {"\xE2\x94", "?"},
      {"\xF0\x9F\x98", "?"},
      // Bytes that start no valid sequence read as a four-byte lead.
      {"\xFF", "\x07"},
      {"\xF8\x81", "\x01"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cp437BytesForUtf8(c.utf8), c.bytes) << testing::PrintToString(c.utf8);
  }
}

TEST(Cp437ByteFor, AsciiAsItIsOthersByTheirPlaceInTheFont) {
  EXPECT_EQ(cp437ByteFor('A'), 'A');
  EXPECT_EQ(cp437ByteFor(0x7F), 0x7F);
  EXPECT_EQ(cp437ByteFor(0xFC), 0x81);   // u umlaut
  EXPECT_EQ(cp437ByteFor(0x263A), '?');  // a smiley, whose glyph is byte 1
}

}  // namespace
