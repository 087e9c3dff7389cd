// Random texts for the tests of the number readers: pieces of numbers in
// every form parseNumber knows, mixed with what commonly follows a number
// typed on a command line.
#pragma once

#include <random>
#include <string>

inline std::string randomNumberText(std::mt19937& random) {
  static const char* const PIECES[] = {
      "0",   "1",  "7",   "9",   "00",  "123", "5",     ".",      ".",       "e",  "E",  "d",
      "D",   "-",  "+",   "&H",  "&h",  "&O",  "&B",    "&",      "0x",      "0X", "p",  "P",
      "f",   "A",  "inf", "nan", "(",   ")",   ",",     "/",      "_",       " ",  "\t", "x",
      "999", "e-", "e+",  "d-",  "400", "330", "1e308", "4e-324", "FFFFFFFF"};
  constexpr int PIECE_COUNT = sizeof PIECES / sizeof PIECES[0];
  std::uniform_int_distribution<int> piece(0, PIECE_COUNT - 1), count(1, 8);
  std::string text;
  for (int n = count(random); n > 0; --n)
    text += PIECES[piece(random)];
  return text;
}
