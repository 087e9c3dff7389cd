/*
 * Checks the function table's look-ups: findFunction folds only ASCII capitals, isFunctionName
 * takes names only as the table writes them, and every row's name is two to four lower-case
 * letters, in the table's fixed order.
 */
#include "eval/function_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FindFunctionTest, IgnoresAsciiCaseOnly) {
  ASSERT_NE(findFunction("FRAC"), nullptr);
  EXPECT_EQ(findFunction("FRAC")->name, "frac");
  ASSERT_NE(findFunction("sIn"), nullptr);
  EXPECT_EQ(findFunction("sIn")->name, "sin");
  EXPECT_EQ(findFunction("sine"), nullptr);
  // The byte \xC4 lies outside 'A' to 'Z', so lowerAsciiLetter leaves it as it is and no row
  // matches.
  EXPECT_EQ(findFunction("s\xC4n"), nullptr);
}

TEST(IsFunctionNameTest, TakesTheTablesLowerCaseNamesOnly) {
  EXPECT_TRUE(isFunctionName("atn"));
  EXPECT_TRUE(isFunctionName("ln"));
  EXPECT_FALSE(isFunctionName("ATN"));
  EXPECT_FALSE(isFunctionName("at"));
  EXPECT_FALSE(isFunctionName(""));
}

// The scanner looks for function names among words of two to four letters.
TEST(BuiltinFunctionsTest, NamesAreWordsOfTwoToFourLowerCaseLetters) {
  std::string names;
  for (const BuiltinFunction& f : BUILTIN_FUNCTIONS) {
    names.append(" ").append(f.name);
    EXPECT_GE(f.name.size(), 2u) << f.name;
    EXPECT_LE(f.name.size(), 4u) << f.name;
    for (char c : f.name)
      EXPECT_TRUE(c >= 'a' && c <= 'z') << f.name;
  }
  EXPECT_EQ(names, " sin cos tan asin acos atan atn abs sgn sqr exp log ln int cint fix frac");
}

}  // namespace
