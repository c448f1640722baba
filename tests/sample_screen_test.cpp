// The sample run on a real terminal: decktag tags the sample deck inside
// tmux on an 80x25 window, and the screen it leaves, as tmux shows it,
// must be the hand-written one.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "golden_files.h"
#include "program_runner.h"
#include "testing/scratch_directory.h"

namespace decktag::blackbox {
namespace {

const std::string kProgram = DECKTAG_PROGRAM;
const std::string kSampleDir = DECKTAG_SAMPLE_DIR;
using golden::readFile;
using golden::readGolden;

// The first executable `name` in a directory of PATH.
std::optional<std::string> findOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string entries = path ? path : "";
  std::size_t start = 0;
  while (start <= entries.size()) {
    std::size_t end = entries.find(':', start);
    if (end == std::string::npos) end = entries.size();
    std::string dir = entries.substr(start, end - start);
    std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// A tmux server of its own, on a socket in the test's directory, with
// no status bar so that a window of 25 rows is a pane of 25 rows. The
// server is killed when the test ends, however it ends.
class TmuxServer {
 public:
  TmuxServer(std::string tmux, const ScratchDirectory& dir)
      : tmux_(std::move(tmux)),
        socket_(dir.pathOf("tmux.socket")),
        config_(dir.pathOf("tmux.conf")) {
    dir.write("tmux.conf", "set-option -g status off\n");
  }
  ~TmuxServer() { command({"kill-server"}); }
  TmuxServer(const TmuxServer&) = delete;
  TmuxServer& operator=(const TmuxServer&) = delete;

  // A command of the client, whose output is read until it ends.
  ProgramResult command(const std::vector<std::string>& args) const {
    return runProgram(tmux_, withServer(args), "/");
  }

 private:
  std::vector<std::string> withServer(std::vector<std::string> args) const {
    args.insert(args.begin(), {"-S", socket_, "-f", config_});
    return args;
  }

  std::string tmux_;
  std::string socket_;
  std::string config_;
};

using Clock = std::chrono::steady_clock;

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

  auto deadline = Clock::now() + std::chrono::seconds(60);
  while (!dir.exists("STATUS") && Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(dir.exists("STATUS")) << "decktag did not end in time";
  EXPECT_EQ(dir.read("STATUS"), "0\n");
  EXPECT_EQ(dir.read("SAMPLE.QEL").value_or("").size(), 100u * 45u);

  // tmux may still be taking in the last bytes decktag wrote.
  const std::string expected = readGolden("SAMPLE.SCREEN");
  ProgramResult captured;
  deadline = Clock::now() + std::chrono::seconds(5);
  do {
    captured = server.command({"capture-pane", "-p"});
    ASSERT_EQ(captured.status, 0) << captured.err;
    if (captured.out == expected) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (Clock::now() < deadline);

  std::vector<std::string> expectedRows = linesOf(expected);
  std::vector<std::string> capturedRows = linesOf(captured.out);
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
