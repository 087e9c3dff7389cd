// The reduction engine: statements and groups, assignment, functions and
// the operator levels, looping over one range instead of recursing where it
// can.
#include "eval/evaluate_range.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

#include "eval/eval_arithmetic.h"
#include "eval/eval_error.h"
#include "eval/functions.h"
#include "eval/variables.h"
#include "platform/number_text.h"

namespace {

enum LevelRule : int32_t {
  RULE_FUNCTION,  // rewrite function calls into numbers, rightmost first
  RULE_INTEGER,   // two operands converted to 32-bit integers
  RULE_NOT,       // prefix; its operand is the rest of the range
  RULE_SUM,       // two real operands, only when the operator is not first
  RULE_PRODUCT,   // two real operands
  RULE_UNARY,     // a sign at the start of the range
  RULE_POWER,     // two real operands, the right one evaluated first
};

struct OperatorLevel {
  KindSet kinds;
  LevelRule rule;
};

// Loosest first; a range is split at the first level that applies.
constexpr OperatorLevel LEVELS[] = {
    {kindBit(TK_FUNCTION), RULE_FUNCTION},
    {kindBit(TK_XOR) | kindBit(TK_EQV) | kindBit(TK_IMP), RULE_INTEGER},
    {kindBit(TK_OR), RULE_INTEGER},
    {kindBit(TK_AND), RULE_INTEGER},
    {kindBit(TK_NOT), RULE_NOT},
    {kindBit(TK_PLUS) | kindBit(TK_MINUS), RULE_SUM},
    {kindBit(TK_SHL) | kindBit(TK_SHR), RULE_INTEGER},
    {kindBit(TK_MOD), RULE_INTEGER},
    {kindBit(TK_BACKSLASH), RULE_INTEGER},
    {kindBit(TK_STAR) | kindBit(TK_SLASH), RULE_PRODUCT},
    {0, RULE_UNARY},
    {kindBit(TK_CARET), RULE_POWER},
};

constexpr int32_t LEVEL_COUNT = static_cast<int32_t>(sizeof(LEVELS) / sizeof(LEVELS[0]));

struct LevelTable {
  int8_t levelOfKind[TOKEN_KIND_COUNT];
};

constexpr LevelTable makeLevelTable() {
  LevelTable table{};
  for (int32_t kind = 0; kind < TOKEN_KIND_COUNT; ++kind) {
    table.levelOfKind[kind] = -1;
    for (int32_t level = 0; level < LEVEL_COUNT; ++level) {
      if ((LEVELS[level].kinds & kindBit(static_cast<TokenKind>(kind))) != 0) {
        table.levelOfKind[kind] = static_cast<int8_t>(level);
      }
    }
  }
  return table;
}

constexpr LevelTable LEVEL_TABLE = makeLevelTable();

// How deep the ranges being evaluated are nested. Each evaluation makes
// one and hands it on from range to range.
struct RangeDepth {
  int32_t depth = 0;
  // Set when a text turned out too deep; every pending range then unwinds
  // at once so that the depth error is the evaluation's last word.
  bool exceeded = false;
};

double stopTooDeep(RangeDepth& depth) {
  evalError = EVAL_ERR_UNEXPECTED;
  depth.exceeded = true;
  return 0.0;
}

bool wouldExceedDepth(const RangeDepth& depth, int32_t nestedLevels) {
  return depth.depth + nestedLevels > MAX_RANGE_DEPTH;
}

double missingOperand() {
  evalError = EVAL_ERR_MISSING_OPERAND;
  return 0.0;
}

void rewriteAsNumber(Token* t, double value) {
  char text[NUMBER_TEXT_CAPACITY];
  int length = formatNumberInto(value, text);
  t->kind = TK_NUMBER;
  t->text.assign(text, static_cast<size_t>(length));
}

double combineIntegers(TokenKind kind, int32_t l, int32_t r) {
  switch (kind) {
    case TK_XOR:
      return l ^ r;
    case TK_EQV:
      return ~(l ^ r);
    case TK_IMP:
      return ~l | r;
    case TK_OR:
      return l | r;
    case TK_AND:
      return l & r;
    case TK_SHL:
      return static_cast<int32_t>(static_cast<uint32_t>(l) << (r & 31));
    case TK_SHR:
      return l >> (r & 31);
    case TK_MOD:
    case TK_BACKSLASH:
      // Division by zero has no value. A zero divisor that stands for an
      // operand which already failed keeps that failure's code, so "(1 mod)"
      // reports the missing operand. INT32_MIN / -1 does not fit in 32 bits:
      // its quotient is given as the exact real 2147483648, its remainder 0.
      if (r == 0) {
        if (evalError == EVAL_OK) evalError = EVAL_ERR_NO_VALUE;
        return 0.0;
      }
      if (l == INT32_MIN && r == -1) return kind == TK_MOD ? 0.0 : 2147483648.0;
      return kind == TK_MOD ? l % r : l / r;
    default:
      return 0.0;
  }
}

double combineReals(TokenKind kind, double l, double r) {
  switch (kind) {
    case TK_PLUS:
      return extendedAdd(l, r);
    case TK_MINUS:
      return extendedSub(l, r);
    case TK_STAR:
      return extendedMul(l, r);
    case TK_SLASH:
      return extendedDiv(l, r);
    default:
      return std::pow(l, r);
  }
}

// The steps below are the pieces of reduceRange's one loop. They are forced
// inline: as calls of their own they cost the renderer's short texts up to a
// quarter of their speed, with the range's ends and the operator counts
// going through memory on every step.

double reduceRange(Token* first, Token* last, RangeDepth& depth);

// The value of a range nested in the one being reduced: one level deeper.
[[gnu::always_inline]] inline double evaluateNested(Token* first, Token* last, RangeDepth& depth) {
  if (depth.exceeded) return 0.0;
  if (depth.depth >= MAX_RANGE_DEPTH) return stopTooDeep(depth);
  ++depth.depth;
  double value = reduceRange(first, last, depth);
  --depth.depth;
  return value;
}

// What a step of the reduction decided.
enum StepOutcome : int32_t {
  STEP_VALUE,      // the range's value, before the signs taken off its front
  STEP_UNWIND,     // too deep: every pending range returns 0.0 at once
  STEP_RESTART,    // the range was shortened or rewritten: reduce it from the top
  STEP_UNDECIDED,  // nothing decided: the next step follows
};

struct Step {
  StepOutcome outcome;
  double value = 0.0;
};

[[gnu::always_inline]] inline Step valueStep(double value) {
  return Step{STEP_VALUE, value};
}

[[gnu::always_inline]] inline Step unwind(RangeDepth& depth) {
  stopTooDeep(depth);
  return Step{STEP_UNWIND};
}

// Statements and parenthesised groups. The statement before the first ";"
// is evaluated and first moves past it (STEP_RESTART); otherwise every
// top-level group is evaluated and rewritten as a number, and last becomes
// the range's last token (STEP_UNDECIDED). An empty range is a missing operand.
[[gnu::always_inline]] inline Step reduceStatementsAndGroups(Token*& first, Token*& last,
                                                             RangeDepth& depth) {
  // An operand or statement with nothing in it (as in "1+;2", "()" or
  // ";1") arrives with its last token directly before its first one.
  if (last != nullptr && last->next == first) return valueStep(missingOperand());
  while (first != nullptr && first->kind == TK_NONE) {
    if (first == last) return valueStep(missingOperand());
    first = first->next;
  }
  if (first == nullptr) return valueStep(missingOperand());

  Token* end = first;
  Token* groupStart = nullptr;
  int32_t open = 0;
  for (Token* t = first; t != nullptr; t = t->next) {
    end = t;
    if (t->kind == TK_SEMICOLON) {
      if (open > 0) {
        evalError = EVAL_ERR_PARENTHESES;
        return valueStep(0.0);
      }
      evaluateNested(first, t->prev, depth);
      if (depth.exceeded) return Step{STEP_UNWIND};
      first = t->next;
      return Step{STEP_RESTART};
    }
    if (t->kind == TK_LPAREN) {
      if (open == 0) groupStart = t;
      ++open;
    } else if (t->kind == TK_RPAREN) {
      if (open == 0) {
        evalError = EVAL_ERR_PARENTHESES;
        return valueStep(0.0);
      }
      // Each level of nesting costs one level of recursion; a group nested
      // too deeply is refused before any of it is evaluated.
      if (wouldExceedDepth(depth, open)) return unwind(depth);
      --open;
      if (open == 0) {
        double value = evaluateNested(groupStart->next, t->prev, depth);
        if (depth.exceeded) return Step{STEP_UNWIND};
        char text[NUMBER_TEXT_CAPACITY];
        int length = formatNumberInto(value, text);
        replaceRun(groupStart, t->prev, TK_NUMBER,
                   std::string_view(text, static_cast<size_t>(length)));
        t->kind = TK_NONE;
      }
    }
    if (t == last) break;
  }
  last = end;
  return Step{STEP_UNDECIDED};
}

// The operators of a range without groups, by level. countOperators clears
// it: with member initialisers the compiler clears the whole struct with one
// string store, which costs the renderer's short texts 1 to 2 per cent.
struct OperatorCount {
  Token* found[LEVEL_COUNT];  // the rightmost of each level, the leftmost "not"
  int32_t counts[LEVEL_COUNT];
  int32_t assignments;
  bool single;  // one token only
};

// One pass over the range, from first to last, fills count.
[[gnu::always_inline]] inline void countOperators(Token* first, Token* last, OperatorCount& count) {
  std::fill(std::begin(count.found), std::end(count.found), nullptr);
  std::fill(std::begin(count.counts), std::end(count.counts), 0);
  count.assignments = 0;
  count.single = true;
  for (Token* t = first;; t = t->next) {
    if (t->kind != TK_NONE) {
      if (t != first) count.single = false;
      int32_t level = LEVEL_TABLE.levelOfKind[t->kind];
      if (level >= 0) {
        ++count.counts[level];
        if (LEVELS[level].rule != RULE_NOT || count.found[level] == nullptr) {
          count.found[level] = t;
        }
      }
      if (t->kind == TK_EQUALS) ++count.assignments;
    }
    if (t == last) break;
  }
}

// A range of one token: a number, or a name (a variable or constant).
[[gnu::always_inline]] inline double singleTokenValue(Token* token) {
  if (token->kind == TK_NUMBER) return parseNumber(token->text);
  if (token->kind == TK_NAME) return applyFunction(token);
  return missingOperand();
}

// "name = range" defines the variable and has its value; STEP_UNDECIDED when the
// range is no assignment.
[[gnu::always_inline]] inline Step assignment(Token* first, Token* last, int32_t assignments,
                                              RangeDepth& depth) {
  Token* second = first->next;
  if (second->kind != TK_EQUALS) return Step{STEP_UNDECIDED};
  if (first->kind != TK_NAME) {
    evalError = EVAL_ERR_UNEXPECTED;
    return valueStep(0.0);
  }
  if (wouldExceedDepth(depth, assignments)) return unwind(depth);
  double value = evaluateNested(second->next, last, depth);
  defineVariable(first->text, value, true);
  return valueStep(evalError != EVAL_OK ? 0.0 : value);
}

// Rewrites the function calls of the range as numbers, op (the rightmost)
// first: its argument dies and the call becomes a number, then the next
// call to the left follows. last moves to a call whose argument ended the
// range.
[[gnu::always_inline]] inline Step rewriteFunctions(Token* op, Token* first, Token*& last,
                                                    KindSet kinds) {
  for (;;) {
    double value = applyFunction(op);
    if (evalError != EVAL_OK) return valueStep(0.0);
    Token* argument = op->next;
    if (argument == last) last = op;
    rewriteAsNumber(op, value);
    argument->kind = TK_NONE;
    if (op == first) break;
    op = findLastOfKinds(kinds, first, op->prev);
    if (op == nullptr) break;
  }
  return Step{STEP_RESTART};
}

// "not range" (op is the "not") becomes the number of its 32-bit
// complement.
[[gnu::always_inline]] inline Step rewriteNot(Token* op, Token* last, RangeDepth& depth) {
  double value = evaluateNested(op->next, last, depth);
  if (evalError != EVAL_OK) return valueStep(0.0);
  char text[12];
  std::to_chars_result written = std::to_chars(text, text + sizeof text, ~toInt32(value));
  replaceRun(op, last->prev, TK_NUMBER,
             std::string_view(text, static_cast<size_t>(written.ptr - text)));
  last->kind = TK_NONE;
  return Step{STEP_RESTART};
}

// Splits the range at the operator of the loosest level that applies, or
// takes a sign off its front (flipping negate, STEP_RESTART). A range with no
// level that applies has no value.
[[gnu::always_inline]] inline Step applyOperatorLevels(Token*& first, Token*& last, bool& negate,
                                                       const OperatorCount& count,
                                                       RangeDepth& depth) {
  for (int32_t level = 0; level < LEVEL_COUNT; ++level) {
    Token* op = count.found[level];
    LevelRule rule = LEVELS[level].rule;
    if (rule == RULE_UNARY) {
      if (first->kind == TK_PLUS || first->kind == TK_MINUS) {
        if (first->kind == TK_MINUS) negate = !negate;
        first = first->next;
        return Step{STEP_RESTART};
      }
      continue;
    }
    if (op == nullptr || (rule == RULE_SUM && op == first)) continue;
    // A chain of k operators of one level nests k ranges deep (the left
    // operands, or the operands of k "not"s); a chain too long for the
    // depth limit is refused before the long descent into it.
    if (rule != RULE_FUNCTION && wouldExceedDepth(depth, count.counts[level])) {
      return unwind(depth);
    }
    TokenKind kind = op->kind;
    switch (rule) {
      case RULE_FUNCTION:
        return rewriteFunctions(op, first, last, LEVELS[level].kinds);
      case RULE_NOT:
        return rewriteNot(op, last, depth);
      case RULE_INTEGER: {
        int32_t l = toInt32(evaluateNested(first, op->prev, depth));
        int32_t r = toInt32(evaluateNested(op->next, last, depth));
        return valueStep(combineIntegers(kind, l, r));
      }
      case RULE_SUM:
      case RULE_PRODUCT: {
        double l = evaluateNested(first, op->prev, depth);
        double r = evaluateNested(op->next, last, depth);
        return valueStep(combineReals(kind, l, r));
      }
      case RULE_POWER: {
        double r = evaluateNested(op->next, last, depth);
        double l = evaluateNested(first, op->prev, depth);
        return valueStep(combineReals(kind, l, r));
      }
      case RULE_UNARY:
        break;
    }
  }
  evalError = EVAL_ERR_NO_VALUE;
  return valueStep(0.0);
}

// Ranges that begin with a sign, that continue after a ";" or that were
// rewritten are reduced again from the top; those re-evaluations loop here
// instead of recursing, so they cost no stack.
double reduceRange(Token* first, Token* last, RangeDepth& depth) {
  bool negate = false;
  for (;;) {
    Step step = reduceStatementsAndGroups(first, last, depth);
    if (step.outcome == STEP_UNDECIDED) {
      OperatorCount count;
      countOperators(first, last, count);
      if (count.single) {
        step = valueStep(singleTokenValue(first));
      } else {
        step = assignment(first, last, count.assignments, depth);
        if (step.outcome == STEP_UNDECIDED)
          step = applyOperatorLevels(first, last, negate, count, depth);
      }
    }
    if (step.outcome == STEP_VALUE) return negate ? -step.value : step.value;
    if (step.outcome == STEP_UNWIND) return 0.0;
  }
}

}  // namespace

double evaluateRange(Token* first, Token* last) {
  RangeDepth depth;
  return evaluateNested(first, last, depth);
}
