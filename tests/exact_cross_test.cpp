// The browser build's polyvista-exact.js under node against this build's
// polyvista-exact: report, JSON document, standard error and exit code must
// be the same bytes. The cases lean on what differs there, words of 32
// bits: coefficients near the ends of the double range, high degrees, zeros
// extremely close together and the refusal limits; then random polynomials.
//
// Built with POLYVISTA_EXACT_EXECUTABLE (polyvista-exact.js),
// POLYVISTA_LAUNCHER (node) and POLYVISTA_REFERENCE_EXACT_EXECUTABLE.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "child_process.h"

namespace {

using CommandLine = std::vector<std::string>;

// A launched program calls itself by its file's name (polyvista-exact.js)
// in the usage lines of a refusal.
std::string withOwnName(std::string text) {
  const std::string name = std::filesystem::path(POLYVISTA_EXACT_EXECUTABLE).filename().string();
  const std::string own = "polyvista-exact";
  for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + own.size()))
    text.replace(at, name.size(), own);
  return text;
}

void expectSameRun(const CommandLine& arguments) {
  CommandLine argv = arguments;
  argv.insert(argv.begin(), "polyvista-exact");
  ChildSetup launched;
  launched.launcher = POLYVISTA_LAUNCHER;
  const ChildRun web = runChild(POLYVISTA_EXACT_EXECUTABLE, argv, launched);
  const ChildRun native = runChild(POLYVISTA_REFERENCE_EXACT_EXECUTABLE, argv);
  std::string line;
  for (const std::string& a : arguments)
    line += a + " ";
  EXPECT_EQ(web.out, native.out) << line;
  EXPECT_EQ(withOwnName(web.err), native.err) << line;
  EXPECT_EQ(web.exitCode, native.exitCode) << line;
}

// x^degree followed by the given lower coefficients, zeros between.
CommandLine withDegree(size_t degree, const CommandLine& lowest) {
  CommandLine c{"1"};
  c.resize(degree + 1 - lowest.size(), "0");
  c.insert(c.end(), lowest.begin(), lowest.end());
  return c;
}

// sign (whole + 2^-1000) in hexadecimal, exactly.
std::string justAbove(const char* sign, char whole) {
  std::string text(sign);
  text.append("0x").push_back(whole);
  text.push_back('.');
  text.append(249, '0').push_back('1');
  return text;
}

TEST(ExactCross, WordSizeCases) {
  std::vector<CommandLine> cases = {
      {"1e-300", "0", "-1"},
      {"1e300", "1", "-1e-300"},
      {"1e-300", "-1e300", "0", "1", "/i", "-10,10"},
      {"1e300", "0", "-2e300", "0", "1e300", "--json"},
      withDegree(200, {"-1"}),
      withDegree(200, {"-2", "0"}),
      // Zeros 2^-1000 apart: x (x - 2^-1000), and (x - 1) (x - 1 - 2^-1000).
      {"1", "-0x1p-1000", "0"},
      {"1", justAbove("-", '2'), justAbove("", '1')},
      {"1", justAbove("-", '2'), justAbove("", '1'), "--json"},
      // The refusals: beyond the degree limit, and zeros closer than
      // 2^-4096 of their size: x^20 - 2 (2^500 x - 1)^2.
      withDegree(1001, {"-1"}),
      withDegree(20, {"-0x1p1001", "0x1p502", "-2"}),
      {"1", "-4", "6", "-4", "1", "--audit"},
      {"1", "0", "-2", "0", "0", "--json", "--audit"},
      {"1", "-1000000", "0", "1", "/i", "-2e6,2e6", "--audit"},
      {"0x1p-1074", "-1", "/i", "-1,1e300"},
      {"1.7976931348623157e308", "-4.9e-324"},
  };
  cases.push_back(withDegree(200, {"3", "-1"}));
  cases.back().push_back("--json");
  for (const CommandLine& c : cases)
    expectSameRun(c);
}

// Random polynomials of degree up to 8 with small integer, decimal and
// fractional coefficients, half of them as JSON documents, some over an
// interval.
TEST(ExactCross, RandomPolynomials) {
  std::mt19937 random(2126);
  std::uniform_int_distribution<int> degree(1, 8), digit(-9, 9), form(0, 3), coin(0, 1);
  for (int trial = 0; trial < 40; ++trial) {
    CommandLine c;
    for (int i = degree(random); i >= 0; --i) {
      const int k = digit(random);
      switch (form(random)) {
        case 0:
          c.push_back(std::to_string(k) + "/" + std::to_string(1 + coin(random) * 2));
          break;
        case 1:
          c.push_back(std::to_string(k) + ".25");
          break;
        default:
          c.push_back(std::to_string(k));
      }
    }
    if (c.front() == "0") c.front() = std::string(1, '1');
    if (coin(random)) c.push_back("--json");
    if (coin(random)) c.insert(c.end(), {"/i", "-2,3"});
    expectSameRun(c);
  }
}

}  // namespace
