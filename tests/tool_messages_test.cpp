// The companion tools' usage, help and error messages, and the snapshot
// tool's picture file: exit codes, what goes to which stream, and that a
// failed picture leaves no file behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "child_process.h"
#include "platform/test_files.h"

namespace {

// Compared byte for byte, and the same text is expected on standard output for help and on
// standard error for wrong arguments.
const std::string EVALEXPR_USAGE =
    "usage: evalexpr < FILE\n"
    "Evaluates each line of standard input with polyvista's expression evaluator\n"
    "and writes one line \"value<TAB>code\" for it (code 0: no error).\n"
    "Takes no arguments; -h or --help shows this text.\n"
    "Exit codes: 0 done, 1 the output could not be written, 2 wrong arguments.\n";

const char* const SNAPSHOT_USAGE_START =
    "usage: polyvista-snapshot [--exact] [--mouse X,Y] OUT.png KEYS [arguments...]\n";

TEST(EvalexprMessages, HelpGoesToStandardOutput) {
  for (const char* help : {"-h", "--help"}) {
    // Input is supplied so a stray read would not block, and the exact match on out shows no
    // evaluation result was printed after the help text.
    ChildRun run = runChild(EVALEXPR_EXECUTABLE, {"evalexpr", help}, withInput("1+1\n"));
    EXPECT_EQ(run.exitCode, 0) << help;
    EXPECT_EQ(run.out, EVALEXPR_USAGE) << help;
    EXPECT_EQ(run.err, "") << help;
  }
}

// Any argument other than a lone help switch is an error: the usage goes to
// standard error and standard input is not read.
TEST(EvalexprMessages, ArgumentsGiveTheUsageAndExitCode2) {
  const std::vector<std::vector<std::string>> calls = {
      {"evalexpr", "1+1"}, {"evalexpr", "-x"}, {"evalexpr", "--help", "x"}, {"evalexpr", ""}};
  for (const std::vector<std::string>& argv : calls) {
    ChildRun run = runChild(EVALEXPR_EXECUTABLE, argv, withInput("1+1\n"));
    EXPECT_EQ(run.exitCode, 2) << argv[1];
    EXPECT_EQ(run.out, "") << argv[1];
    EXPECT_EQ(run.err, EVALEXPR_USAGE) << argv[1];
  }
}

TEST(SnapshotMessages, HelpGoesToStandardOutput) {
  // The snapshot tool also accepts "/?" as a help switch, unlike evalexpr.
  for (const char* help : {"-h", "--help", "/?"}) {
    ChildRun run = runChild(SNAPSHOT_EXECUTABLE, {"polyvista-snapshot", help});
    EXPECT_EQ(run.exitCode, 0) << help;
    // rfind with start position 0 matches only at the beginning, so this checks that the help text
    // starts with the usage line without fixing the rest of its wording.
    EXPECT_EQ(run.out.rfind(SNAPSHOT_USAGE_START, 0), 0u) << help;
    EXPECT_NE(run.out.find("KEYS are typed"), std::string::npos) << help;
    EXPECT_NE(run.out.find("The picture is taken when"), std::string::npos) << help;
    EXPECT_EQ(run.err, "") << help;
  }
}

TEST(SnapshotMessages, TooFewArgumentsGiveTheUsageAndExitCode2) {
  // Neither call reaches KEYS: one has no arguments and one has only the output path.
  for (const std::vector<std::string>& argv : std::vector<std::vector<std::string>>{
           {"polyvista-snapshot"}, {"polyvista-snapshot", "out.png"}}) {
    ChildRun run = runChild(SNAPSHOT_EXECUTABLE, argv);
    EXPECT_EQ(run.exitCode, 2) << argv.size();
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind(SNAPSHOT_USAGE_START, 0), 0u) << argv.size();
  }
}

// A fresh directory for the pictures of one test, removed with what it holds.
class SnapshotFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp rewrites the trailing XXXXXX in place, so the string's own buffer is passed and then
    // holds the created name.
    directory = ::testing::TempDir() + "polyvista_snapshot_XXXXXX";
    ASSERT_NE(mkdtemp(directory.data()), nullptr);
    picture = directory + "/out.png";
  }
  void TearDown() override {
    // The files are removed first because rmdir only removes an empty directory.
    for (const std::string& name : directoryEntries(directory))
      std::remove((directory + "/" + name).c_str());
    rmdir(directory.c_str());
  }
  ChildRun snapshot(const std::string& path, const std::string& keys, ChildSetup setup = {}) {
    // Every fixture run passes the same three trailing arguments after the keys; only the path,
    // the keys and the child setup vary.
    return runChild(SNAPSHOT_EXECUTABLE, {"polyvista-snapshot", path, keys, "1", "0", "-4"}, setup);
  }
  std::string directory;
  std::string picture;
};

TEST_F(SnapshotFileTest, WritesThePictureWhenTheKeysAreUsedUp) {
  ChildRun run = snapshot(picture, "+-");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(readFileBytes(picture).substr(0, 8), "\x89PNG\r\n\x1a\n");
  // Exactly one entry means nothing besides out.png is left in the directory after a successful
  // run.
  EXPECT_EQ(directoryEntries(directory), std::vector<std::string>{"out.png"});
}

// A closed standard output fails the run, but the picture file must not take
// its descriptor: the picture is complete.
TEST_F(SnapshotFileTest, AClosedStandardOutputLeavesThePictureIntact) {
  ChildRun run = snapshot(picture, "", withOutput(StandardOutput::CLOSED));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "Fehler beim Schreiben der Ausgabe: Bad file descriptor\r\n");
  const std::string bytes = readFileBytes(picture);
  EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // A PNG ends with the IEND chunk type followed by its 4-byte CRC, so the type sits 8 bytes from
  // the end; finding it shows the file was written to completion.
  EXPECT_EQ(bytes.substr(bytes.size() - 8, 4), "IEND");
}

TEST_F(SnapshotFileTest, ARunThatEndsBeforeTheKeysAreUsedUpSaysSo) {
  struct Case {
    const char* keys;
    const char* message;
  };
  // The position of 'q' sets the reported count: "q+" ends at key 1 of 2 and "+q" at key 2 of 2,
  // and neither case may leave a file.
  const Case cases[] = {
      {"q+", "polyvista-snapshot: the run ended after key 1 of 2; no picture written\n"},
      {"+q", "polyvista-snapshot: the run ended after key 2 of 2; no picture written\n"},
  };
  for (const Case& c : cases) {
    ChildRun run = snapshot(picture, c.keys);
    EXPECT_EQ(run.exitCode, 1) << c.keys;
    EXPECT_EQ(run.err, c.message) << c.keys;
    EXPECT_EQ(directoryEntries(directory), std::vector<std::string>{}) << c.keys;
  }
  ChildRun textOnly =
      runChild(SNAPSHOT_EXECUTABLE, {"polyvista-snapshot", picture, "", "1", "0", "-4", "/n"});
  EXPECT_EQ(textOnly.exitCode, 1);
  EXPECT_EQ(textOnly.err,
            "polyvista-snapshot: the run showed no window; " + picture + " not written\n");
  EXPECT_EQ(directoryEntries(directory), std::vector<std::string>{});
}

TEST_F(SnapshotFileTest, AnUnwritablePathNamesTheCause) {
  // The parent directory does not exist, so creating the file fails and the temporary directory
  // stays empty.
  const std::string missing = directory + "/missing/out.png";
  ChildRun run = snapshot(missing, "");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err,
            "polyvista-snapshot: cannot create " + missing + ": No such file or directory\n");
  EXPECT_EQ(directoryEntries(directory), std::vector<std::string>{});
}

// A file size limit below the picture's size makes the write fail part-way.
TEST_F(SnapshotFileTest, AWriteThatFailsPartWayLeavesNoFile) {
  ChildSetup limited;
  // 1024 bytes is below the picture's size, so the run must report "File too large" and must not
  // leave the partly written file in the directory.
  limited.fileSizeLimit = 1024;
  ChildRun run = snapshot(picture, "", limited);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "polyvista-snapshot: cannot write " + picture + ": File too large\n");
  EXPECT_EQ(directoryEntries(directory), std::vector<std::string>{});
}

}  // namespace
