// The sample run on a real terminal: decktag tags the sample deck inside
// tmux on an 80x25 window, and the screen it leaves, as tmux shows it,
// must be the hand-written one.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "golden_files.h"
#include "program_runner.h"
#include "testing/scratch_directory.h"
#include "tmux_server.h"

namespace decktag::blackbox {
namespace {

const std::string kProgram = DECKTAG_PROGRAM;
const std::string kSampleDir = DECKTAG_SAMPLE_DIR;
using golden::readFile;
using golden::readGolden;
using golden::split;

TEST(SampleScreenTest, SampleRunLeavesTheExpectedScreen) {
  std::optional<std::string> tmux = findOnPath("tmux");
  if (!tmux) GTEST_SKIP() << "tmux is not installed: no terminal to run in";

  ScratchDirectory dir;
  for (const char* name : {"SAMPLE.DCK", "VELTRA.FND"}) {
    dir.write(name, readFile(kSampleDir + "/" + name));
  }
  TmuxServer server(*tmux, dir);
  // The shell of the window writes decktag's exit status once it has
  // ended, then keeps the window open for the capture.
  const std::string shellCommand =
      "'" + kProgram +
      "' SAMPLE.DCK SAMPLE; echo $? > STATUS.TMP; mv STATUS.TMP STATUS; "
      "sleep 30";
  ProgramResult started =
      server.command({"new-session", "-d", "-x", "80", "-y", "25", "-c",
                      dir.path(), shellCommand});
  ASSERT_EQ(started.status, 0) << started.out << started.err;

  ASSERT_TRUE(pollUntil([&] { return dir.exists("STATUS"); }, 60000))
      << "decktag did not end in time";
  EXPECT_EQ(dir.read("STATUS"), "0\n");
  EXPECT_EQ(dir.read("SAMPLE.QEL").value_or("").size(), 100u * 45u);

  // tmux may still be taking in the last bytes decktag wrote.
  const std::string expected = readGolden("SAMPLE.SCREEN");
  ProgramResult captured;
  pollUntil(
      [&] {
        captured = server.command({"capture-pane", "-p"});
        return captured.status != 0 || captured.out == expected;
      },
      5000);
  ASSERT_EQ(captured.status, 0) << captured.err;

  std::vector<std::string> expectedRows = split(expected, "\n");
  std::vector<std::string> capturedRows = split(captured.out, "\n");
  ASSERT_EQ(expectedRows.size(), 25u);
  EXPECT_EQ(capturedRows.size(), 25u);
  for (std::size_t r = 0; r < expectedRows.size() && r < capturedRows.size();
       ++r) {
    EXPECT_EQ(capturedRows[r], expectedRows[r]) << "row " << r + 1;
  }
  EXPECT_EQ(captured.out, expected);
}

}  // namespace
}  // namespace decktag::blackbox
