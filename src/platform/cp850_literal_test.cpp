/*
 * Checks the _cp850 suffix: static_asserts fix the array sizes at compile time, and the tests
 * compare converted literals with hand-written code page 850 escapes, one suffix converting joined
 * pieces, escapes below 0x80 passing through, and convertCp850ToUtf8 giving the UTF-8 source text
 * back.
 */
#include "platform/cp850_literal.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text_output.h"

namespace {

// The array holds the converted bytes and the NUL, nothing more.
static_assert(sizeof("Größe"_cp850) == 6);
static_assert(sizeof(""_cp850) == 1);

TEST(Cp850Literal, UmlautsAndSharpSBecomeTheirCodePage850Bytes) {
  EXPECT_EQ(std::string("für"_cp850), "f\x81r");
  EXPECT_EQ(std::string("Höhe"_cp850), "H\x94he");
  EXPECT_EQ(std::string("bestätigt"_cp850), "best\x84tigt");
  EXPECT_EQ(std::string("groß"_cp850), "gro\xE1");
  EXPECT_EQ(std::string("äöüß"_cp850), "\x84\x94\x81\xE1");
  EXPECT_EQ(std::string("plain ASCII, \"+\" \r\n"_cp850), "plain ASCII, \"+\" \r\n");
}

TEST(Cp850Literal, AdjacentPiecesJoinBeforeTheConversion) {
  const std::string text =
      "Zeile für Zeile\n"
      "geändert"_cp850;
  EXPECT_EQ(text, "Zeile f\x81r Zeile\nge\x84ndert");
}

TEST(Cp850Literal, ByteEscapesBelow0x80PassUnchanged) {
  const char* text = "\x1b\x7f\0ß"_cp850;
  // The explicit length of 5 reads past the embedded NUL: 1B, 7F, 00, E1 and the terminating 00.
  EXPECT_EQ(std::string(text, 5), std::string("\x1b\x7f\0\xE1\0", 5));
}

TEST(Cp850Literal, UTF8TerminalsGetTheSourceTextBack) {
  EXPECT_EQ(convertCp850ToUtf8("Größe über Maß, geändert"_cp850), "Größe über Maß, geändert");
}

}  // namespace
