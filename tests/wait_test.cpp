// Every wait of a run is one that a break ends: a card deck that never
// makes a line, a standard output nobody reads, a long search for the
// data file; and a standard output that takes bytes only now and then
// still gets every one of them. On the user's terminal, keys typed
// during the run are not drawn over the screen.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "deck_files.h"
#include "program_runner.h"
#include "testing/scratch_directory.h"
#include "tmux_server.h"

namespace decktag::blackbox {
namespace {

const std::string kProgram = DECKTAG_PROGRAM;
// A bound for what must happen at once, never a pause: a run that is
// right is done long before it.
constexpr int kPatience = 10000;

// How many bytes the process has read so far, by any read; 0 once it
// is gone.
std::uintmax_t bytesRead(pid_t pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  std::string field;
  std::uintmax_t count = 0;
  while (io >> field >> count) {
    if (field == "rchar:") return count;
  }
  return 0;
}

bool endsWithBreak(const std::string& out) {
  return out.size() >= 7 && out.substr(out.size() - 7) == "*Break*";
}

// The program with standard output on a pipe whose reading end the test
// holds; standard input and error are /dev/null.
struct PipedProgram {
  pid_t pid = -1;
  int output = -1;
};

// Standard error goes to /dev/null, or into `errorFile` when one is named.
PipedProgram startOnPipe(const std::vector<std::string>& args,
                         const std::string& dir, bool nonBlocking,
                         const std::string& errorFile = "") {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  // Set on the pipe's writing end, which the program shares.
  if (nonBlocking) ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(kProgram.c_str()));
  for (const std::string& arg : args) {
    argv.push_back(const_cast<char*>(arg.c_str()));
  }
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, STDIN_FILENO);
    ::dup2(fds[1], STDOUT_FILENO);
    const int error = errorFile.empty()
                          ? null
                          : ::open(errorFile.c_str(), O_WRONLY | O_CREAT, 0600);
    ::dup2(error, STDERR_FILENO);
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  return {pid, fds[0]};
}

// The exit status as ProgramResult has it, or nothing when the program
// did not end within `timeoutMs` (it is then killed).
std::optional<int> statusWithin(pid_t pid, int timeoutMs) {
  int status = 0;
  const bool ended = pollUntil(
      [&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, timeoutMs);
  if (!ended) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return std::nullopt;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + WTERMSIG(status);
}

class WaitTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_.write("VELTRA.FND", dataFileOf({"CARD"})); }

  // Cards that are all tagged, and the output deck of a clean run.
  std::string writeDeck(int cards) {
    std::vector<std::string> lines;
    std::string clean;
    for (int i = 0; i < cards; ++i) {
      lines.push_back("CARD " + std::to_string(i));
      clean += taggedRecordOf(lines.back());
    }
    dir_.write("IN.DCK", deckOf(lines));
    return clean;
  }

  ScratchDirectory dir_;
};

// An endless run of NUL bytes never makes a line: the break is looked at
// for every block read, so the run still ends at once.
TEST_F(WaitTest, BreakEndsAnEndlessDeckOfNulBytes) {
  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE("signal " + std::to_string(signal));
    StartedProgram program(kProgram, {"/dev/zero", "OUT"}, dir_.path());
    // Far more than the data file and the reads of the start-up: the
    // run is in the card deck, reading block after block.
    ASSERT_TRUE(pollUntil(
        [&] { return bytesRead(program.pid()) >= std::uintmax_t{1024} * 1024; },
        kPatience));
    ::kill(program.pid(), signal);
    ASSERT_TRUE(program.endsWithin(kPatience)) << "the run did not end";
    ProgramResult result = program.wait();
    EXPECT_EQ(result.status, 128 + signal);
    EXPECT_TRUE(endsWithBreak(result.out)) << result.out;
    EXPECT_EQ(dir_.read("OUT.QEL"), "");
  }
}

// A standard output nobody reads holds the run in a write: a break ends
// that wait, the screen's end is given up, and the output deck is closed
// with whole records, a prefix of the clean run's. Standard error tells
// the break, then the screen text lost.
TEST_F(WaitTest, BreakEndsAWaitForAStalledStandardOutput) {
  const std::string clean = writeDeck(100000);
  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE("signal " + std::to_string(signal));
    const std::string errorName = "ERR" + std::to_string(signal);
    PipedProgram program = startOnPipe({"IN.DCK", "OUT"}, dir_.path(), false,
                                       dir_.pathOf(errorName));
    ASSERT_GT(program.pid, 0);
    // Asleep with the pipe full: waiting for a reader.
    ASSERT_TRUE(pollUntil(
        [&] {
          int queued = 0;
          return processState(program.pid) == 'S' &&
                 ::ioctl(program.output, FIONREAD, &queued) == 0 &&
                 queued >= 4096;
        },
        kPatience));
    ::kill(program.pid, signal);
    const std::optional<int> status = statusWithin(program.pid, kPatience);
    ::close(program.output);
    ASSERT_TRUE(status) << "the run did not end";
    EXPECT_EQ(*status, 128 + signal);
    std::optional<std::string> written = dir_.read("OUT.QEL");
    ASSERT_TRUE(written);
    EXPECT_EQ(written->size() % 100, 0u);
    EXPECT_EQ(clean.compare(0, written->size(), *written), 0);
    const std::string err = dir_.read(errorName).value_or("");
    EXPECT_EQ(err.rfind("decktag: stopped by a break\n"
                        "decktag: cannot write standard output: not taken in "
                        "the time left after the break (",
                        0),
              0u)
        << err;
  }
}

// An output deck that is a FIFO whose reader has stopped reading holds
// the run in a write-out: a signal ends that wait, and the reader has
// the write-outs that went through, unchanged.
TEST_F(WaitTest, BreakEndsAWaitForAStalledOutputDeck) {
  const std::string clean = writeDeck(100000);
  ASSERT_EQ(::mkfifo(dir_.pathOf("OUT.QEL").c_str(), 0600), 0);
  const int reader =
      ::open(dir_.pathOf("OUT.QEL").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  StartedProgram program(kProgram, {"IN.DCK", "OUT"}, dir_.path());
  ASSERT_TRUE(pollUntil(
      [&] {
        int queued = 0;
        return processState(program.pid()) == 'S' &&
               ::ioctl(reader, FIONREAD, &queued) == 0 && queued >= 4096;
      },
      kPatience));
  ::kill(program.pid(), SIGTERM);
  ASSERT_TRUE(program.endsWithin(kPatience)) << "the run did not end";
  ProgramResult result = program.wait();
  EXPECT_EQ(result.status, 128 + SIGTERM);
  std::string received;
  char block[4096];
  ssize_t got;
  while ((got = ::read(reader, block, sizeof block)) > 0) {
    received.append(block, static_cast<std::size_t>(got));
  }
  ::close(reader);
  EXPECT_EQ(received.size() % 512, 0u);
  EXPECT_LT(received.size(), clean.size());
  EXPECT_EQ(clean.compare(0, received.size(), received), 0);
}

// A terminal stopped with Ctrl-S takes nothing more: a signal from
// outside ends the run all the same, before Ctrl-Q.
TEST_F(WaitTest, BreakEndsAWaitForATerminalStoppedWithCtrlS) {
  // Long enough that the run is still going when the terminal stops.
  std::string deck;
  for (int i = 0; i < 1000000; ++i)
    deck += "CARD " + std::to_string(i) + "\r\n";
  dir_.write("IN.DCK", deck);
  TerminalSession session(kProgram, {"IN.DCK", "OUT"}, dir_.path());
  ASSERT_TRUE(session.readUntil("LINE:", kPatience)) << session.output();
  session.type("\x13");
  ASSERT_TRUE(waitUntilState(session.pid(), 'S', kPatience));
  ::kill(session.pid(), SIGTERM);
  EXPECT_EQ(session.wait(kPatience), 128 + SIGTERM);
  std::optional<std::string> written = dir_.read("OUT.QEL");
  ASSERT_TRUE(written);
  EXPECT_EQ(written->size() % 100, 0u);
  EXPECT_LT(written->size(), std::size_t{100} * 1000000);
}

// A standard output set non-blocking by whoever shares it, and read
// slowly, takes the screen's text only now and then: it gets every byte
// a blocking one does.
TEST_F(WaitTest, NonBlockingStandardOutputReadSlowlyGetsEveryByte) {
  // Warnings as well as status lines.
  std::vector<std::string> lines;
  for (int i = 0; i < 20000; ++i) {
    lines.push_back((i % 7 == 0 ? "NOMATCH " : "CARD ") + std::to_string(i));
  }
  dir_.write("IN.DCK", deckOf(lines));
  const ProgramResult blocking =
      runProgram(kProgram, {"IN.DCK", "OUT"}, dir_.path());
  ASSERT_EQ(blocking.status, 0);
  ASSERT_GT(blocking.out.size(), 200000u);

  PipedProgram program = startOnPipe({"IN.DCK", "OUT"}, dir_.path(), true);
  ASSERT_GT(program.pid, 0);
  std::string received;
  char block[1024];
  ssize_t got;
  while ((got = ::read(program.output, block, sizeof block)) > 0) {
    received.append(block, static_cast<std::size_t>(got));
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ::close(program.output);
  EXPECT_EQ(statusWithin(program.pid, kPatience), 0);
  EXPECT_EQ(received.size(), blocking.out.size());
  EXPECT_TRUE(received == blocking.out);
}

// A long search along PATH for a data file that is nowhere: a break
// during it ends the run as a break, not with the search's message.
TEST_F(WaitTest, BreakDuringTheDataFileSearchEndsTheRunAsABreak) {
  std::filesystem::remove(dir_.pathOf("VELTRA.FND"));
  writeDeck(3);
  std::string path;
  for (int i = 0; i < 5000; ++i) {
    path += (i ? ":" : "") + std::string("/nowhere/d") + std::to_string(i);
  }
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE("signal " + std::to_string(signal));
    ChildSetup setup;
    setup.environment = std::vector<std::string>{"PATH=" + path};
    StartedProgram program(kProgram, {"IN.DCK", "OUT"}, dir_.path(), setup);
    // The output deck is made just before the search begins.
    ASSERT_TRUE(pollUntil([&] { return dir_.exists("OUT.QEL"); }, kPatience));
    ::kill(program.pid(), signal);
    ProgramResult result = program.wait();
    EXPECT_EQ(result.status, 128 + signal);
    EXPECT_TRUE(endsWithBreak(result.out)) << result.out;
    EXPECT_EQ(result.out.find("Cannot find VELTRA.FND"), std::string::npos);
    std::filesystem::remove(dir_.pathOf("OUT.QEL"));
  }
}

std::string paneOf(const TmuxServer& server) {
  return server.command({"capture-pane", "-p"}).out;
}

// Keys typed while the run waits for more of its card deck: the terminal
// does not draw them over the screen, the user's settings are back
// afterwards, and the keys wait for the shell, which reads them.
TEST_F(WaitTest, TypedKeysAreNotDrawnOverTheScreen) {
  std::optional<std::string> tmux = findOnPath("tmux");
  if (!tmux) GTEST_SKIP() << "tmux is not installed: no terminal to run in";
  ASSERT_EQ(::mkfifo(dir_.pathOf("IN.DCK").c_str(), 0600), 0);
  TmuxServer server(*tmux, dir_);
  // The shell makes a file before the command writes into it: the
  // files the test waits for are written under another name first and
  // then renamed, so that they appear whole.
  const std::string shellCommand =
      "stty -g > BEFORE; '" + kProgram +
      "' IN.DCK OUT; echo $? > STATUS; stty -g > AFTER.TMP; "
      "mv AFTER.TMP AFTER; read line; "
      "echo \"$line\" > TYPED.TMP; mv TYPED.TMP TYPED; sleep 30";
  ProgramResult started =
      server.command({"new-session", "-d", "-x", "80", "-y", "25", "-c",
                      dir_.path(), shellCommand});
  ASSERT_EQ(started.status, 0) << started.err;
  const int writer = openFifoWriter(dir_.pathOf("IN.DCK"), kPatience);
  ASSERT_GE(writer, 0);
  auto shows = [&](const std::string& text) {
    return pollUntil(
        [&] { return paneOf(server).find(text) != std::string::npos; },
        kPatience);
  };
  ASSERT_EQ(::write(writer, "CARD 1\r\n", 8), 8);
  ASSERT_TRUE(shows("LINE:      1")) << paneOf(server);
  server.command({"send-keys", "zzz"});
  // Drawn after the keys were typed, so an echo of them would be on the
  // screen before it.
  ASSERT_EQ(::write(writer, "CARD 2\r\n", 8), 8);
  ASSERT_TRUE(shows("LINE:      2")) << paneOf(server);
  ::close(writer);
  ASSERT_TRUE(pollUntil([&] { return dir_.exists("AFTER"); }, kPatience));
  EXPECT_EQ(dir_.read("STATUS"), "0\n");
  EXPECT_EQ(paneOf(server).find("zzz"), std::string::npos) << paneOf(server);
  EXPECT_EQ(dir_.read("AFTER"), dir_.read("BEFORE"));
  server.command({"send-keys", "Enter"});
  ASSERT_TRUE(pollUntil([&] { return dir_.exists("TYPED"); }, kPatience));
  EXPECT_EQ(dir_.read("TYPED"), "zzz\n");
  EXPECT_EQ(dir_.read("OUT.QEL"),
            taggedRecordOf("CARD 1") + taggedRecordOf("CARD 2"));
}

}  // namespace
}  // namespace decktag::blackbox
