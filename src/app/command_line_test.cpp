/*
 * Pins down how parseCommandLine reads a command line and how isUsableRun judges the result:
 * coefficient order around switches, which inputs end in usage or help, switch values and flags in
 * either case, the forms of the /i value, rounding of /g, and the inputs a run refuses. parse puts
 * "polyvista" in front as argv[0] and returns status, options and polynomial together.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

struct Parsed {
  CommandLineStatus status;
  Options options;
  Polynomial polynomial;
};

// The literals outlive argv, which holds only their pointers.
Parsed parse(std::initializer_list<const char*> arguments) {
  std::vector<const char*> argv{"polyvista"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  Parsed result;
  result.status = parseCommandLine(static_cast<int>(argv.size()), argv.data(), result.options,
                                   result.polynomial);
  return result;
}

TEST(ParseCommandLine, CoefficientsStandInOrderAroundSwitches) {
  // A switch and its value may stand before, between or after the coefficients without changing
  // their order.
  for (const Parsed& p : {parse({"/i", "-5,5", "1", "0", "-1"}), parse({"1", "/n", "0", "-1"})}) {
    EXPECT_EQ(p.status, CMDLINE_RUN);
    EXPECT_EQ(p.polynomial.coefficients, (std::vector<double>{1, 0, -1}));
  }
  Parsed interval = parse({"/i", "-5,5", "1"});
  EXPECT_EQ(interval.options.lower, -5.0);
  EXPECT_EQ(interval.options.upper, 5.0);
  // "&H10" is hex 16, "3,5" stops at the comma as 3, and "abc" is read as 0.
  EXPECT_EQ(parse({"-1", "&H10", "3,5", "abc"}).polynomial.coefficients,
            (std::vector<double>{-1, 16, 3, 0}));
}

TEST(ParseCommandLine, EndsOfTheRun) {
  struct Case {
    std::initializer_list<const char*> arguments;
    CommandLineStatus status;
  };
  // An empty first argument is a usage error, while an empty later one ends the reading as a run.
  // Switches are read left to right, so "/?" after an unknown "/x" comes too late. A value fused
  // to its switch, as in "/s0.001", and a long name such as "/step" are both unknown.
  const Case cases[] = {
      {{}, CMDLINE_USAGE},
      {{""}, CMDLINE_USAGE},
      {{"", "1"}, CMDLINE_USAGE},
      {{"/?"}, CMDLINE_HELP},
      {{"1", "2", "/?"}, CMDLINE_HELP},
      {{"1", "/x", "/?"}, CMDLINE_USAGE},
      {{"1", "/s0.001"}, CMDLINE_USAGE},
      {{"1", "/step", "1"}, CMDLINE_USAGE},
      {{"1", "/"}, CMDLINE_USAGE},
      {{"1", "0", "-1", "/s"}, CMDLINE_USAGE},
      {{"1", "/s", ""}, CMDLINE_USAGE},
      {{"1", "/?", "/x"}, CMDLINE_HELP},
      {{"1", "/N", "/1", "/2", "/3"}, CMDLINE_RUN},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv{"polyvista"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    Options options;
    Polynomial polynomial;
    EXPECT_EQ(parseCommandLine(static_cast<int>(argv.size()), argv.data(), options, polynomial),
              c.status)
        << (c.arguments.size() > 0 ? *c.arguments.begin() : "(none)") << " ... "
        << c.arguments.size() << " arguments";
  }
}

TEST(ParseCommandLine, SwitchValues) {
  Parsed p = parse({"1", "/S", "0.001", "/f", "1e-3", "/w", "7", "/g", "640", "/n", "/n", "/3"});
  EXPECT_EQ(p.options.step, 0.001);
  EXPECT_EQ(p.options.continuation, 0.001);
  EXPECT_EQ(p.options.valueRange, 7.0);
  EXPECT_EQ(p.options.graphSize, 640);
  EXPECT_EQ(p.options.flags, FLAG_NO_GRAPHICS | FLAG_THIRD_DERIVATIVE);

  // A repeated switch keeps its last value.
  EXPECT_EQ(parse({"1", "/s", "1", "/s", "2"}).options.step, 2.0);
  // "/w" takes "/n" as its value, read as 0, so the /n flag is not set.
  Parsed w = parse({"1", "/w", "/n"});
  EXPECT_EQ(w.options.valueRange, 0.0);
  EXPECT_EQ(w.options.flags, 0u);

  // An empty argument after the first ends the reading; the "2" after it does not become a
  // coefficient.
  Parsed stopped = parse({"1", "", "2"});
  EXPECT_EQ(stopped.status, CMDLINE_RUN);
  EXPECT_EQ(stopped.polynomial.coefficients, (std::vector<double>{1}));
}

TEST(ParseCommandLine, FlagSwitchesInAnyCase) {
  struct Case {
    const char* name;
    uint32_t flag;
  };
  const Case cases[] = {{"/N", FLAG_NO_GRAPHICS},
                        {"/1", FLAG_FIRST_DERIVATIVE},
                        {"/2", FLAG_SECOND_DERIVATIVE},
                        {"/3", FLAG_THIRD_DERIVATIVE}};
  for (const Case& c : cases)
    EXPECT_EQ(parse({"1", c.name}).options.flags, c.flag) << c.name;
}

TEST(ParseCommandLine, IntervalForms) {
  struct Case {
    const char* value;
    double lower;
    double upper;
  };
  // "5" is 0 to 5 and "5," is 5 to 0; only the first comma splits, so "1,2,3" gives an upper end
  // of 2, and an end that is no number is 0.
  const Case cases[] = {{"5", 0, 5}, {"5,", 5, 0}, {"1,2,3", 1, 2}, {"-3.5,x", -3.5, 0}};
  for (const Case& c : cases) {
    Parsed p = parse({"1", "/i", c.value});
    EXPECT_EQ(p.options.lower, c.lower) << c.value;
    EXPECT_EQ(p.options.upper, c.upper) << c.value;
  }
}

TEST(ParseCommandLine, GraphSizeRoundsHalvesToEven) {
  struct Case {
    const char* value;
    int32_t size;
  };
  // Halves go to the even neighbour, 800.5 to 800 and 801.5 to 802, and negatives likewise, -3.5
  // to -4; other fractions round to the nearest whole number.
  const Case cases[] = {{"800.5", 800}, {"801.5", 802}, {"799.6", 800}, {"-3.5", -4}};
  for (const Case& c : cases)
    EXPECT_EQ(parse({"1", "/g", c.value}).options.graphSize, c.size) << c.value;
}

TEST(IsUsableRun, RefusesInputsThatCannotEnd) {
  struct Case {
    std::initializer_list<const char*> arguments;
    bool usable;
  };
  // Every case parses as a run, so only isUsableRun decides. /g 0.5 rounds to 0 and is refused,
  // while 0.6 rounds to 1; the reversed interval "5,-5" is accepted. With step 0.25, the interval
  // -1e9 to 1 is 4000000004 steps, just under 2^32, about 4.29e9.
  const Case cases[] = {
      {{"1", "0", "-4"}, true},
      {{"/n"}, false},
      {{"0", "-0", "0"}, false},
      {{"1", "/s", "0"}, false},
      {{"1", "/s", "-1"}, false},
      {{"1", "/s", "x"}, false},
      {{"1", "/s", "inf"}, false},
      {{"1", "/s", "1e-16"}, false},
      {{"1", "/f", "0"}, false},
      {{"1", "/f", "nan"}, false},
      {{"1", "/i", "-1e12,1"}, false},
      {{"1", "/i", "-1e12,1", "/s", "0.0002", "/f", "0.0002"}, false},
      {{"1", "/i", "-1e9,1", "/s", "0.25", "/f", "0.0002"}, true},
      {{"inf", "1"}, false},
      {{"1", "nan"}, false},
      {{"1", "/i", "0,inf"}, false},
      {{"1", "/w", "-inf"}, false},
      {{"1", "/w", "-3"}, true},
      {{"1", "/g", "0"}, false},
      {{"1", "/g", "0.5"}, false},
      {{"1", "/g", "0.6"}, true},
      {{"1", "/g", "3e9"}, false},
      {{"1", "/g", "nan"}, false},
      {{"1", "/g", "2147483647"}, true},
      {{"1", "/i", "5,-5"}, true},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv{"polyvista"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    Options options;
    Polynomial polynomial;
    // ASSERT here, because a case that does not parse as a run would be testing parseCommandLine
    // instead.
    ASSERT_EQ(parseCommandLine(static_cast<int>(argv.size()), argv.data(), options, polynomial),
              CMDLINE_RUN);
    std::string line;
    for (const char* a : c.arguments)
      line += std::string(a) + " ";
    EXPECT_EQ(isUsableRun(options, polynomial), c.usable) << line;
  }
}

}  // namespace
