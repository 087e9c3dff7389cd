/*
 * Turns expression text into tokens appended after head in one left-to-right pass. Digits are
 * gathered in current, with state telling whether a point has been seen; any other byte first ends
 * the pending number, then is handled in the same iteration. A + or - starts a number unless the
 * previous token's kind is in SIGN_IS_OPERATOR_AFTER. Words are cut at identifier bytes and typed
 * by wordKind. An error sets evalError and stops, leaving the tokens made so far in the list.
 */
#include "eval/scanner.h"

#include <array>
#include <string>

#include "eval/eval_error.h"
#include "eval/function_table.h"

namespace {

struct Word {
  std::string_view word;
  TokenKind kind;
};

constexpr Word OPERATOR_WORDS[] = {
    {"mod", TK_MOD}, {"shl", TK_SHL}, {"shr", TK_SHR}, {"not", TK_NOT}, {"and", TK_AND},
    {"or", TK_OR},   {"xor", TK_XOR}, {"eqv", TK_EQV}, {"imp", TK_IMP},
};

// After these a "+" or "-" is an operator; after anything else (the start
// of the text, an operator) it begins a number.
constexpr KindSet SIGN_IS_OPERATOR_AFTER =
    kindBit(TK_NUMBER) | kindBit(TK_EQUALS) | kindBit(TK_LPAREN) | kindBit(TK_RPAREN) |
    kindBit(TK_NAME) | kindBit(TK_FUNCTION) | kindBit(TK_SEMICOLON);

// Indexed by the byte as unsigned char, so any of the 256 values is a valid index.
constexpr std::array<TokenKind, 256> makeSingleCharKinds() {
  std::array<TokenKind, 256> kinds{};
  kinds['('] = TK_LPAREN;
  kinds[')'] = TK_RPAREN;
  kinds['*'] = TK_STAR;
  kinds['+'] = TK_PLUS;
  kinds['-'] = TK_MINUS;
  kinds['/'] = TK_SLASH;
  kinds[';'] = TK_SEMICOLON;
  kinds['='] = TK_EQUALS;
  kinds['\\'] = TK_BACKSLASH;
  kinds['^'] = TK_CARET;
  return kinds;
}

constexpr std::array<TokenKind, 256> SINGLE_CHAR_KINDS = makeSingleCharKinds();

bool isDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}
bool isLetter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isIdentifierStart(unsigned char c) {
  return isLetter(c) || c == '_';
}
bool isIdentifierByte(unsigned char c) {
  return isLetter(c) || isDigit(c) || c == '_';
}

// The length test must come first, since lower holds only four bytes. For example, "MOD" gives
// TK_MOD, "Sin" gives TK_FUNCTION, and "sine" gives TK_NAME.
TokenKind wordKind(std::string_view identifier) {
  // Every operator word and function name has two to four letters.
  if (identifier.size() < 2 || identifier.size() > 4) return TK_NAME;
  char lower[4];
  for (size_t i = 0; i < identifier.size(); ++i)
    lower[i] = lowerAsciiLetter(identifier[i]);
  std::string_view word(lower, identifier.size());
  for (const Word& candidate : OPERATOR_WORDS) {
    if (candidate.word == word) return candidate.kind;
  }
  return isFunctionName(word) ? TK_FUNCTION : TK_NAME;
}

}  // namespace

void scanExpression(std::string_view text, Token* head) {
  Token* tail = head;
  TokenKind lastKind = TK_NONE;
  NumberState state = NUM_NONE;
  std::string current;
  auto append = [&](TokenKind kind, std::string_view tokenText) {
    insertAfter(tail, kind, tokenText);
    tail = tail->next;
    lastKind = kind;
  };

  for (size_t position = 0; position < text.size(); ++position) {
    unsigned char c = static_cast<unsigned char>(text[position]);
    // A blank never ends a number: "1 2" reads as twelve.
    if (c == ' ' || c == '\t') continue;

    if (state != NUM_NONE) {
      if (isDigit(c)) {
        current.push_back(static_cast<char>(c));
        continue;
      }
      if (c == '.') {
        // A second point, as in "1.2.3", is an error.
        if (state == NUM_FRACTION) {
          evalError = EVAL_ERR_NUMBER;
          return;
        }
        current.push_back('.');
        state = NUM_FRACTION;
        continue;
      }
      // With "12+3", the + ends "12" here. Because the last kind is now TK_NUMBER, the + below
      // becomes an operator.
      append(TK_NUMBER, current);
      state = NUM_NONE;
    }

    if (isDigit(c) || c == '.') {
      state = c == '.' ? NUM_FRACTION : NUM_INTEGER;
      current.assign(1, static_cast<char>(c));
      continue;
    }
    // In "2*-1" the minus follows TK_STAR and begins the number "-1"; in "2-1" it follows
    // TK_NUMBER and is an operator.
    if ((c == '+' || c == '-') && (SIGN_IS_OPERATOR_AFTER & kindBit(lastKind)) == 0) {
      state = NUM_INTEGER;
      current.assign(1, static_cast<char>(c));
      continue;
    }
    if (SINGLE_CHAR_KINDS[c] != TK_NONE) {
      append(SINGLE_CHAR_KINDS[c], std::string_view());
      continue;
    }
    if (isIdentifierStart(c)) {
      size_t end = position + 1;
      while (end < text.size() && isIdentifierByte(static_cast<unsigned char>(text[end])))
        ++end;
      std::string_view identifier = text.substr(position, end - position);
      append(wordKind(identifier), identifier);
      // One less than end, because the loop's increment moves past the word's last byte.
      position = end - 1;
      continue;
    }
    evalError = EVAL_ERR_UNEXPECTED;
    return;
  }
  // A number that reaches the end of the text has no following byte to end it, so it is appended
  // here.
  if (state != NUM_NONE) append(TK_NUMBER, current);
}
