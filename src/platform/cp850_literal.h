// Code page 850 literals: the German texts are written in UTF-8 in the
// source and printed as code page 850 bytes. "Größe"_cp850 is a char array
// holding the bytes 'G' 'r' 0x94 0xE1 'e' and a terminating NUL, converted
// by the compiler; it stands wherever a string literal may (adjacent pieces
// join first, so one suffix at the end of a multi-line text converts it
// all). A character that is neither ASCII nor in CP850_CHARACTERS does not
// compile: the error names cp850LiteralHasAnUnknownCharacter.
#pragma once

#include <cstddef>
#include <string_view>

// The characters beyond ASCII that the programs write, with their code page
// 850 byte. A terminal that reads UTF-8 gets the UTF-8 form instead
// (convertCp850ToUtf8), so every character of a literal needs both.
struct Cp850Character {
  char cp850;
  std::string_view utf8;
};
inline constexpr Cp850Character CP850_CHARACTERS[] = {
    {'\x81', "ü"},
    {'\x84', "ä"},
    {'\x94', "ö"},
    {'\xE1', "ß"},
};

namespace cp850_detail {

// A UTF-8 string literal as a template argument.
template <size_t N>
struct Utf8Literal {
  char text[N] = {};
  consteval Utf8Literal(const char (&literal)[N]) {
    for (size_t i = 0; i < N; ++i)
      text[i] = literal[i];
  }
};

// Never defined and not constexpr: reaching it in the conversion below makes
// the compiler reject the literal, naming this function.
void cp850LiteralHasAnUnknownCharacter();

// The code page 850 byte of the character that starts at text[at]; at moves
// past its UTF-8 sequence.
consteval char nextCp850Byte(std::string_view text, size_t& at) {
  if (static_cast<unsigned char>(text[at]) < 0x80) return text[at++];
  for (const Cp850Character& character : CP850_CHARACTERS) {
    if (text.substr(at).starts_with(character.utf8)) {
      at += character.utf8.size();
      return character.cp850;
    }
  }
  cp850LiteralHasAnUnknownCharacter();
  return '?';
}

// Code page 850 bytes of a literal, its NUL included.
template <size_t N>
struct Cp850Bytes {
  char text[N] = {};
};

template <Utf8Literal literal>
consteval size_t cp850Size() {
  const std::string_view utf8(literal.text, sizeof literal.text);
  size_t size = 0;
  for (size_t at = 0; at < utf8.size(); ++size)
    nextCp850Byte(utf8, at);
  return size;
}

template <Utf8Literal literal>
consteval Cp850Bytes<cp850Size<literal>()> cp850Bytes() {
  const std::string_view utf8(literal.text, sizeof literal.text);
  Cp850Bytes<cp850Size<literal>()> bytes;
  size_t size = 0;
  for (size_t at = 0; at < utf8.size();)
    bytes.text[size++] = nextCp850Byte(utf8, at);
  return bytes;
}

// One array per distinct literal, in static storage.
template <Utf8Literal literal>
inline constexpr auto CP850_BYTES = cp850Bytes<literal>();

}  // namespace cp850_detail

template <cp850_detail::Utf8Literal literal>
consteval const auto& operator""_cp850() {
  return cp850_detail::CP850_BYTES<literal>.text;
}
