// Every end of a run keeps the terminal sane and the decks whole: a
// signal at the key prompt, a stop and fg, Ctrl-C while decktag waits
// for its card deck, a data file that is no file, a deck held by another
// run, too little memory, and terminals smaller than the screen.

#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "break_signals.h"
#include "deck_files.h"
#include "golden_files.h"
#include "program_runner.h"
#include "terminal_modes.h"
#include "testing/sanitized_build.h"
#include "testing/scratch_directory.h"
#include "testing/terminal_screen.h"
#include "tmux_server.h"

namespace decktag::blackbox {
namespace {

namespace fs = std::filesystem;

const std::string kProgram = DECKTAG_PROGRAM;
const std::string kDictProgram = DECKTAG_DICT_PROGRAM;
const std::string kKeyPrompt = "Hit any key to return to system";
// A bound for what must happen at once, never a pause: a run that is
// right is done long before it.
constexpr int kPatience = 10000;

std::string trapLine(int number) {
  return "Critical Error Occured:  " + std::to_string(number) + " ";
}

std::string reportLine(const std::string& message, const std::string& where) {
  return message + " in line 0 of module MIRDAL   at address " + where;
}

void writeAll(int fd, const std::string& bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    ssize_t n = write(fd, bytes.data() + at, bytes.size() - at);
    ASSERT_GT(n, 0);
    at += static_cast<std::size_t>(n);
  }
}

class EndingTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_.write("VELTRA.FND", dataFileOf({"CARD"})); }

  ScratchDirectory dir_;
};

// A signal while the key prompt waits ends the wait with the terminal
// as it was before decktag ran: every signal of the break table ends it
// as the error before it does, and a fault, which ends the process by
// itself, finds the terminal put back first.
TEST_F(EndingTest, SignalAtTheKeyPromptLeavesTheTerminalAsItWas) {
  dir_.write("EMPTY.DCK", "");
  struct Case {
    int signal;
    int status;
  };
  std::vector<Case> cases;
  for (int signal : breakSignals()) cases.push_back({signal, 1});
  for (int fault :
       {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS}) {
    cases.push_back({fault, 128 + fault});
  }
  const TerminalModes before = freshTerminalModes();
  for (const Case& c : cases) {
    SCOPED_TRACE("signal " + std::to_string(c.signal));
    TerminalSession session(kProgram, {"EMPTY.DCK", "OUT"}, dir_.path());
    ASSERT_TRUE(session.readUntil(kKeyPrompt, kPatience)) << session.output();
    ASSERT_TRUE(session.waitUntilRaw(true, kPatience));
    kill(session.pid(), c.signal);
    EXPECT_EQ(session.wait(kPatience), c.status);
    EXPECT_EQ(modesOf(session.modes()), before);
    EXPECT_EQ(dir_.read("OUT.QEL"), "");
  }
}

// At the key prompt the signal keys are keys: Ctrl-C, Ctrl-Z and Ctrl-S
// typed there end the wait as any key does, and stop nothing.
TEST_F(EndingTest, SignalKeysAtTheKeyPromptAreKeys) {
  dir_.write("EMPTY.DCK", "");
  const TerminalModes before = freshTerminalModes();
  for (const char* key : {"\x03", "\x1a", "\x13"}) {
    SCOPED_TRACE("key " + std::to_string(int{key[0]}));
    TerminalSession session(kProgram, {"EMPTY.DCK", "OUT"}, dir_.path());
    ASSERT_TRUE(session.readUntil(kKeyPrompt, kPatience)) << session.output();
    ASSERT_TRUE(session.waitUntilRaw(true, kPatience));
    session.type(key);
    EXPECT_EQ(session.wait(kPatience), 1);
    EXPECT_EQ(modesOf(session.modes()), before);
  }
}

// decktag run by a shell with job control, as at a user's terminal:
// the shell says when decktag has stopped, waits for a line, then brings
// it back with fg and says how it ended.
class JobControlTest : public EndingTest {
 protected:
  std::unique_ptr<TerminalSession> startInShell(const std::string& deck) {
    const std::string script =
        "set -m; '" + kProgram + "' " + deck +
        " OUT; echo \"stopped\"; read line; fg; echo \"status $?\"";
    auto session = std::make_unique<TerminalSession>(
        "/bin/bash", std::vector<std::string>{"--norc", "-c", script},
        dir_.path());
    return session;
  }
};

// Stopped at the key prompt, decktag gives the shell the terminal in
// the user's mode; fg sets the prompt's mode again and draws the whole
// screen anew, and one key still ends the run.
TEST_F(JobControlTest, StopAndGoOnAtTheKeyPrompt) {
  dir_.write("EMPTY.DCK", "");
  const TerminalModes before = freshTerminalModes();
  auto session = startInShell("EMPTY.DCK");
  ASSERT_TRUE(session->readUntil(kKeyPrompt, kPatience)) << session->output();
  ASSERT_TRUE(session->waitUntilRaw(true, kPatience));
  std::optional<pid_t> decktag = onlyChildOf(session->pid(), kPatience);
  ASSERT_TRUE(decktag);

  kill(*decktag, SIGTSTP);
  ASSERT_TRUE(session->readUntil("stopped\r\n", kPatience))
      << session->output();
  EXPECT_EQ(processState(*decktag), 'T');
  EXPECT_EQ(modesOf(session->modes()), before);

  const std::size_t stoppedAt = session->output().size();
  session->type("\n");
  ASSERT_TRUE(session->waitUntilRaw(true, kPatience));
  // The whole screen, the prompt with it, is drawn after the clear.
  ASSERT_TRUE(session->readUntil("\x1b[2J", kPatience, stoppedAt))
      << session->output().substr(stoppedAt);
  const std::size_t clearedAt = session->output().find("\x1b[2J", stoppedAt);
  EXPECT_TRUE(session->readUntil(kKeyPrompt, kPatience, clearedAt));

  ASSERT_TRUE(waitUntilState(*decktag, 'S', kPatience));
  session->type("x");
  ASSERT_TRUE(session->readUntil("status 1", kPatience)) << session->output();
  EXPECT_EQ(session->wait(kPatience), 0);
  EXPECT_EQ(modesOf(session->modes()), before);
}

// Ctrl-Z while decktag waits for more of its card deck, then fg: the
// shell's job message is drawn over at once, before any more of the
// deck comes, and the run goes on to the end.
TEST_F(JobControlTest, CtrlZAndFgDrawTheScreenAnew) {
  const std::string fifo = dir_.pathOf("PIPE.DAT");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  auto session = startInShell("PIPE.DAT");
  int deck = openFifoWriter(fifo, kPatience);
  ASSERT_GE(deck, 0);
  writeAll(deck, deckOf({"CARD ONE"}));
  ASSERT_TRUE(session->readUntil("CA", kPatience)) << session->output();
  std::optional<pid_t> decktag = onlyChildOf(session->pid(), kPatience);
  ASSERT_TRUE(decktag);
  ASSERT_TRUE(waitUntilDrained(deck, *decktag, kPatience));
  // Echo is off for the run, so typed keys are not drawn over the screen.
  EXPECT_EQ(session->modes().c_lflag & ECHO, 0u);

  session->type("\x1a");
  ASSERT_TRUE(session->readUntil("stopped\r\n", kPatience))
      << session->output();
  session->type("\n");
  // After fg the screen is drawn anew while decktag still waits.
  const std::size_t stoppedAt = session->output().size();
  ASSERT_TRUE(session->readUntil("\x1b[2J", kPatience, stoppedAt));
  ASSERT_TRUE(session->readUntil("\x1b[?25h", kPatience,
                                 session->output().find("\x1b[2J", stoppedAt)));
  TerminalScreen screen;
  screen.feed(session->output());
  for (int row = 1; row <= TerminalScreen::kRows; ++row) {
    EXPECT_EQ(screen.text(row).find("Stopped"), std::string::npos)
        << row << ": " << screen.text(row);
  }
  EXPECT_NE(screen.text(2).find("LINE:      1  CARD: CA"), std::string::npos)
      << screen.text(2);
  // Going on after the stop, decktag has its echo off again.
  EXPECT_EQ(session->modes().c_lflag & ECHO, 0u);

  writeAll(deck, deckOf({"CARD TWO"}));
  close(deck);
  ASSERT_TRUE(session->readUntil("status 0", kPatience)) << session->output();
  EXPECT_EQ(session->wait(kPatience), 0);
  EXPECT_EQ(dir_.read("OUT.QEL"),
            taggedRecordOf("CARD ONE") + taggedRecordOf("CARD TWO"));
}

// Ctrl-C, or a signal from outside, ends a run that waits for its card
// deck: a FIFO that no program has opened for writing yet, or one whose
// writer is idle. The records of the lines read stay whole.
TEST_F(EndingTest, BreakEndsAWaitForTheCardDeck) {
  const std::string fifo = dir_.pathOf("PIPE.DAT");
  struct Case {
    const char* what;
    bool writer;
    int signal;
  };
  const Case cases[] = {
      {"no writer", false, SIGINT},
      {"no writer", false, SIGTERM},
      {"idle writer", true, SIGINT},
      {"idle writer", true, SIGHUP},
  };
  const std::vector<std::string> lines = {"CARD ONE", "CARD TWO"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ", signal " + std::to_string(c.signal));
    fs::remove(fifo);
    fs::remove(dir_.pathOf("OUT.QEL"));
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    StartedProgram program(kProgram, {"PIPE.DAT", "OUT"}, dir_.path());
    ASSERT_TRUE(waitUntilCatching(program.pid(), c.signal, kPatience));
    int deck = -1;
    if (c.writer) {
      deck = openFifoWriter(fifo, kPatience);
      ASSERT_GE(deck, 0);
      writeAll(deck, deckOf(lines));
      ASSERT_TRUE(waitUntilDrained(deck, program.pid(), kPatience));
    } else {
      ASSERT_TRUE(waitUntilState(program.pid(), 'S', kPatience));
    }
    kill(program.pid(), c.signal);
    ASSERT_TRUE(program.endsWithin(kPatience)) << "the break was not seen";
    ProgramResult result = program.wait();
    if (deck >= 0) close(deck);
    EXPECT_EQ(result.status, 128 + c.signal);
    ASSERT_GE(result.out.size(), 7u);
    EXPECT_EQ(result.out.substr(result.out.size() - 7), "*Break*");
    EXPECT_EQ(result.err, "decktag: stopped by a break\n");
    if (c.writer) {
      EXPECT_EQ(dir_.read("OUT.QEL"),
                taggedRecordOf(lines[0]) + taggedRecordOf(lines[1]));
    } else {
      // The card deck is opened first: nothing else was touched.
      EXPECT_FALSE(dir_.exists("OUT.QEL"));
    }
  }
}

// The terminal gone while decktag waits for more of its card deck: the
// hang-up is a break, what can no longer be shown is left out, and the
// records read so far are written whole.
TEST_F(EndingTest, HangUpWritesTheDecksWhole) {
  const std::string fifo = dir_.pathOf("PIPE.DAT");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  TerminalSession session(kProgram, {"PIPE.DAT", "OUT"}, dir_.path());
  int deck = openFifoWriter(fifo, kPatience);
  ASSERT_GE(deck, 0);
  writeAll(deck, deckOf({"CARD ONE", "CARD TWO"}));
  ASSERT_TRUE(waitUntilDrained(deck, session.pid(), kPatience));
  session.hangUp();
  EXPECT_EQ(session.wait(kPatience), 128 + SIGHUP);
  close(deck);
  EXPECT_EQ(dir_.read("OUT.QEL"),
            taggedRecordOf("CARD ONE") + taggedRecordOf("CARD TWO"));
}

// The terminal itself as the card deck: Ctrl-C there is a break too, and
// the key prompt follows it.
TEST_F(EndingTest, CtrlCEndsAWaitForTheTerminalAsTheCardDeck) {
  TerminalSession session(kProgram, {"/dev/tty", "OUT"}, dir_.path());
  ASSERT_TRUE(waitUntilCatching(session.pid(), SIGINT, kPatience));
  // A card line ends with a carriage return, typed literally (Ctrl-V);
  // Enter then hands the line over.
  session.type("CARD ONE\x16\r\r");
  ASSERT_TRUE(session.readUntil("CARD: CA", kPatience)) << session.output();
  ASSERT_TRUE(waitUntilState(session.pid(), 'S', kPatience));
  ASSERT_EQ(session.unreadInput(), 0);
  session.type("\x03");
  ASSERT_TRUE(session.readUntil("*Break*", kPatience)) << session.output();
  ASSERT_TRUE(session.readUntil(kKeyPrompt, kPatience));
  ASSERT_TRUE(session.waitUntilRaw(true, kPatience));
  session.type("x");
  EXPECT_EQ(session.wait(kPatience), 130);
  EXPECT_EQ(dir_.read("OUT.QEL"), taggedRecordOf("CARD ONE"));
}

// What is not a regular file named VELTRA.FND (a FIFO without a writer,
// a directory, a device) is passed over as a failed trial, and the
// search goes on to the good data file in the last PATH entry.
TEST_F(EndingTest, DataFileSearchPassesOverWhatIsNoFile) {
  fs::remove(dir_.pathOf("VELTRA.FND"));
  ASSERT_EQ(mkfifo(dir_.pathOf("VELTRA.FND").c_str(), 0600), 0);
  for (const char* entry : {"FIFO", "DIR", "DEVICE", "GOOD"}) {
    dir_.makeDirectory(entry);
  }
  ASSERT_EQ(mkfifo(dir_.pathOf("FIFO/VELTRA.FND").c_str(), 0600), 0);
  dir_.makeDirectory("DIR/VELTRA.FND");
  fs::create_symlink("/dev/zero", dir_.pathOf("DEVICE/VELTRA.FND"));
  dir_.write("GOOD/VELTRA.FND", dataFileOf({"CARD"}));
  dir_.write("IN.DCK", deckOf({"CARD ONE"}));

  ChildSetup setup;
  setup.environment = std::vector<std::string>{
      "PATH=" + dir_.pathOf("FIFO") + ":" + dir_.pathOf("DIR") + ":" +
      dir_.pathOf("DEVICE") + ":" + dir_.pathOf("GOOD")};
  StartedProgram program(kProgram, {"IN.DCK", "OUT"}, dir_.path(), setup);
  ASSERT_TRUE(program.endsWithin(kPatience)) << "the search hangs";
  ProgramResult result = program.wait();
  EXPECT_EQ(result.status, 0) << result.out;
  EXPECT_EQ(dir_.read("OUT.QEL"), taggedRecordOf("CARD ONE"));
}

// A run holds its output deck from its open to its close: a second run
// writing the same deck, or reading it as its card deck, ends with
// error 70 before it touches anything, and the first finishes whole.
TEST_F(EndingTest, DeckHeldByAnotherRunIsRefused) {
  const std::string fifo = dir_.pathOf("PIPE.DAT");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  dir_.write("OUT.QEL", "the output deck before the runs");
  dir_.write("OTHER.DCK", deckOf({"CARD OTHER"}));
  StartedProgram first(kProgram, {"PIPE.DAT", "OUT"}, dir_.path());
  int deck = openFifoWriter(fifo, kPatience);
  ASSERT_GE(deck, 0);
  std::vector<std::string> lines;
  std::string clean;
  for (int i = 0; i < 20; ++i) {
    lines.push_back("CARD " + std::to_string(i));
    clean += taggedRecordOf(lines.back());
  }
  // Fewer than 512 bytes of records: none is written out yet.
  writeAll(deck, deckOf({lines[0], lines[1]}));
  ASSERT_TRUE(waitUntilDrained(deck, first.pid(), kPatience));

  struct Case {
    std::vector<std::string> args;
    std::string where;
    const char* made;
  };
  const Case cases[] = {
      {{"OTHER.DCK", "OUT"}, "1000:0030", nullptr},
      {{"OUT.QEL", "SECOND"}, "1000:0020", "SECOND.QEL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    ProgramResult second = runProgram(kProgram, c.args, dir_.path());
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.out.find(trapLine(70)), std::string::npos) << second.out;
    EXPECT_NE(second.out.find(reportLine("Permission denied", c.where)),
              std::string::npos)
        << second.out;
    EXPECT_EQ(dir_.read("OUT.QEL"), "the output deck before the runs");
    if (c.made) {
      EXPECT_FALSE(dir_.exists(c.made));
    }
  }

  // Runs that only read the same data file do not disturb each other.
  ProgramResult reader =
      runProgram(kProgram, {"OTHER.DCK", "THIRD"}, dir_.path());
  EXPECT_EQ(reader.status, 0) << reader.out;
  EXPECT_EQ(dir_.read("THIRD.QEL"), taggedRecordOf("CARD OTHER"));

  for (std::size_t i = 2; i < lines.size(); ++i) {
    writeAll(deck, deckOf({lines[i]}));
  }
  close(deck);
  ProgramResult result = first.wait();
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(dir_.read("OUT.QEL"), clean);
}

// How a run under an address-space limit ended.
enum class MemoryEnd { kNoStart, kBeforeScreen, kTrap7, kTrap14, kWhole };

// Runs decktag under `limit` bytes of address space and sorts its end;
// anything else (an abort, a runtime message, a torn output deck) fails.
MemoryEnd runUnder(const ScratchDirectory& dir, rlim_t limit) {
  ChildSetup setup;
  setup.addressSpaceLimit = limit;
  ProgramResult result =
      runProgram(kProgram, {"IN.DCK", "OUT"}, dir.path(), setup);
  const std::string where = "under " + std::to_string(limit / 1024) + " kB";
  // The dynamic loader could not map the libraries: decktag never ran.
  if (result.status == 127 &&
      result.err.find("error while loading shared libraries") !=
          std::string::npos) {
    return MemoryEnd::kNoStart;
  }
  if (result.status == 127 && result.out.empty()) return MemoryEnd::kNoStart;
  if (result.err == "decktag: Out of memory\n" && result.out.empty()) {
    EXPECT_EQ(result.status, 1) << where;
    return MemoryEnd::kBeforeScreen;
  }
  const std::string records = dir.read("OUT.QEL").value_or("");
  EXPECT_EQ(records.size() % 100, 0u) << where;
  if (result.status == 0) {
    EXPECT_EQ(result.err, "") << where;
    return MemoryEnd::kWhole;
  }
  EXPECT_EQ(result.status, 1) << where << ": " << result.out;
  // The trap on the screen, and its one line on standard error.
  struct Trap {
    int number;
    const char* message;
    const char* where;
    const char* notice;
    MemoryEnd end;
  };
  const Trap traps[] = {
      {7, "Out of memory", "1000:0050", "decktag: Out of memory (error 7)\n",
       MemoryEnd::kTrap7},
      {14, "Out of string space", "2000:0040",
       "decktag: VELTRA.FND: Out of string space (error 14)\n",
       MemoryEnd::kTrap14},
  };
  for (const Trap& trap : traps) {
    if (result.out.find(trapLine(trap.number)) != std::string::npos &&
        result.out.find(reportLine(trap.message, trap.where)) !=
            std::string::npos) {
      EXPECT_EQ(result.err, trap.notice) << where;
      return trap.end;
    }
  }
  ADD_FAILURE() << where << ", an end of another kind: " << result.out;
  return MemoryEnd::kNoStart;
}

// 500 names of the longest length, in order: 16 MB of names to hold.
std::vector<std::string> longestNames() {
  std::vector<std::string> names;
  for (int i = 0; i < 500; ++i) {
    std::string name = "N" + std::to_string(1000 + i) + "_";
    name.resize(32767, 'X');
    names.push_back(std::move(name));
  }
  return names;
}

// From the tightest limit under which decktag starts at all to one it
// runs whole under, every run ends with an error number (7 at start-up,
// 14 while the names of a large data file grow), never with an abort.
TEST_F(EndingTest, TooLittleMemoryEndsWithAnErrorNumber) {
  if (kSanitizedBuild) {
    GTEST_SKIP() << "the sanitizer runtime cannot run under a memory limit";
  }
  struct Case {
    const char* what;
    std::string dataFile;
    rlim_t step;
    MemoryEnd expected;
  };
  constexpr rlim_t kKiB = 1024;
  constexpr rlim_t kMiB = 1024 * kKiB;
  const Case cases[] = {
      {"small data file", dataFileOf({"CARD"}), 16 * kKiB, MemoryEnd::kTrap7},
      {"16 MB of names", dataFileOf(longestNames()), kMiB, MemoryEnd::kTrap14},
  };
  dir_.write("IN.DCK", deckOf({"CARD ONE", "CARD TWO"}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir_.write("VELTRA.FND", c.dataFile);
    // The tightest limit under which decktag starts, to 64 kB.
    rlim_t low = kMiB;
    rlim_t high = 64 * kMiB;
    ASSERT_EQ(runUnder(dir_, high), MemoryEnd::kWhole);
    while (high - low > 64 * kKiB) {
      rlim_t middle = (low + high) / 2;
      (runUnder(dir_, middle) == MemoryEnd::kNoStart ? low : high) = middle;
    }
    std::set<MemoryEnd> seen;
    for (rlim_t limit = high; limit <= 96 * kMiB; limit += c.step) {
      MemoryEnd end = runUnder(dir_, limit);
      seen.insert(end);
      if (end == MemoryEnd::kWhole) break;
    }
    EXPECT_TRUE(seen.count(c.expected)) << "the error never came";
    EXPECT_TRUE(seen.count(MemoryEnd::kWhole)) << "no limit was enough";
  }
}

// decktag-dict under too little memory says so and leaves the data file
// as it was.
TEST_F(EndingTest, DictionaryToolOutOfMemoryLeavesTheDataFile) {
  if (kSanitizedBuild) {
    GTEST_SKIP() << "the sanitizer runtime cannot run under a memory limit";
  }
  std::string list;
  for (const std::string& name : longestNames()) list += name + "\n";
  dir_.write("names.txt", list);
  const std::string old = dataFileOf({"CARD"});
  dir_.write("VELTRA.FND", old);
  ChildSetup setup;
  setup.addressSpaceLimit = 32 * 1024 * 1024;
  ProgramResult result = runProgram(
      kDictProgram, {"build", "names.txt", "VELTRA.FND"}, dir_.path(), setup);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, "decktag-dict: out of memory; no file was changed\n");
  EXPECT_EQ(dir_.read("VELTRA.FND"), old);
  EXPECT_EQ(dir_.entries(), (std::set<std::string>{"VELTRA.FND", "names.txt"}));
}

// The sample's names list, one name a line, from the data file the
// build made of it: its name table with every NUL a line feed.
std::string namesOf(const std::string& dataFile) {
  std::string names = dataFile.substr(80);
  std::replace(names.begin(), names.end(), '\0', '\n');
  return names;
}

// The environment of a build with the failing calls preloaded.
std::vector<std::string> failingCallsEnvironment(const std::string& setting) {
  return {std::string("LD_PRELOAD=") + DECKTAG_FAILING_CALLS, setting};
}

// decktag-dict build of the sample names with one allocation failing,
// every one of them in turn, over an old data file and where there is
// none: each run ends with the out-of-memory message and the old file
// (or none) whole, or succeeds with the new one, and never leaves its
// temporary file beside it or ends by an abort.
TEST_F(EndingTest, DictionaryBuildSurvivesEveryFailedAllocation) {
  const std::string built =
      golden::readFile(std::string(DECKTAG_SAMPLE_DIR) + "/VELTRA.FND");
  dir_.write("names.txt", namesOf(built));
  const std::string old = dataFileOf({"CARD"});
  const std::vector<std::string> build = {"build", "names.txt", "VELTRA.FND"};
  for (const bool oldThere : {true, false}) {
    SCOPED_TRACE(oldThere ? "over an old data file" : "no data file yet");
    // Each run on its own: what one left behind is not seen again.
    const auto reset = [&] {
      for (const std::string& entry : dir_.entries()) {
        if (entry != "names.txt") fs::remove(dir_.pathOf(entry));
      }
      if (oldThere) dir_.write("VELTRA.FND", old);
    };
    reset();
    ChildSetup counting;
    counting.environment = failingCallsEnvironment("DECKTAG_NEW_COUNT_FILE=" +
                                                   dir_.pathOf("count.txt"));
    ASSERT_EQ(runProgram(kDictProgram, build, dir_.path(), counting).status, 0);
    const long allocations = std::stol(dir_.read("count.txt").value_or("0"));
    fs::remove(dir_.pathOf("count.txt"));
    if (allocations == 0) {
      ASSERT_TRUE(kSanitizedBuild)
          << "the preloaded library counted no allocation";
      GTEST_SKIP() << "the sanitizer runtime keeps operator new to itself";
    }
    const std::set<std::string> whole = {"VELTRA.FND", "names.txt"};
    int failed = 0;
    for (long failing = 1; failing <= allocations; ++failing) {
      SCOPED_TRACE("allocation " + std::to_string(failing) + " of " +
                   std::to_string(allocations) + " fails");
      reset();
      ChildSetup setup;
      setup.environment = failingCallsEnvironment("DECKTAG_FAIL_NEW_AT=" +
                                                  std::to_string(failing));
      const ProgramResult result =
          runProgram(kDictProgram, build, dir_.path(), setup);
      if (result.status == 0) {
        EXPECT_EQ(result.out, "VELTRA.FND: 23 names\n");
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(dir_.read("VELTRA.FND"), built);
        EXPECT_EQ(dir_.entries(), whole);
        continue;
      }
      ++failed;
      EXPECT_EQ(result.status, 2);
      EXPECT_EQ(result.out, "");
      EXPECT_EQ(result.err,
                "decktag-dict: out of memory; no file was changed\n");
      if (oldThere) {
        EXPECT_EQ(dir_.read("VELTRA.FND"), old);
        EXPECT_EQ(dir_.entries(), whole);
      } else {
        EXPECT_EQ(dir_.entries(), std::set<std::string>{"names.txt"});
      }
    }
    EXPECT_GT(failed, 0) << "no failed allocation ended the build";
  }
}

// The size of decktag-dict's temporary file in the directory, if there
// is one.
std::optional<std::uintmax_t> temporaryFileSize(const ScratchDirectory& dir) {
  for (const std::string& entry : dir.entries()) {
    if (entry.rfind(".decktag-dict-", 0) != 0) continue;
    std::error_code error;
    const std::uintmax_t size = fs::file_size(dir.pathOf(entry), error);
    if (!error) return size;
  }
  return std::nullopt;
}

// decktag-dict build ended by a signal at a seeded moment while it
// writes its temporary file, the moment told by how much of the file is
// written: the temporary file goes with it, and the data file is the
// old one, whole. The build is held at each of its system calls while
// the test looks, so that however loaded the machine, the signal comes
// at the moment chosen and not after the build is done.
TEST_F(EndingTest, InterruptedDictionaryBuildLeavesNoTemporaryFile) {
  // Names of the longest length, few enough that the held build's
  // system calls are looked at quickly.
  std::vector<std::string> names = longestNames();
  names.resize(20);
  std::string list;
  for (const std::string& name : names) list += name + "\n";
  dir_.write("names.txt", list);
  const std::string old = dataFileOf({"CARD"});
  ASSERT_EQ(runProgram(kDictProgram, {"build", "names.txt", "VELTRA.FND"},
                       dir_.path())
                .status,
            0);
  const std::optional<std::string> built = dir_.read("VELTRA.FND");
  ASSERT_TRUE(built);
  const std::set<std::string> entries = {"VELTRA.FND", "names.txt"};

  const int signals[] = {SIGINT,  SIGTERM, SIGHUP,   SIGQUIT,
                         SIGUSR1, SIGPWR,  SIGRTMIN, SIGRTMAX};
  std::mt19937 random(1);
  ChildSetup traced;
  traced.traced = true;
  for (int round = 0; round < 2; ++round) {
    for (int signal : signals) {
      const std::uintmax_t written = random() % built->size();
      SCOPED_TRACE("signal " + std::to_string(signal) + " with " +
                   std::to_string(written) + " bytes written");
      dir_.write("VELTRA.FND", old);
      StartedProgram program(kDictProgram, {"build", "names.txt", "VELTRA.FND"},
                             dir_.path(), traced);
      EXPECT_TRUE(signalAtSystemCall(program.pid(), signal, [&] {
        const std::optional<std::uintmax_t> size = temporaryFileSize(dir_);
        return size && *size >= written;
      })) << "the build ended before its temporary file held the bytes";
      ProgramResult result = program.wait();
      EXPECT_EQ(result.status, 128 + signal);
      EXPECT_EQ(dir_.entries(), entries);
      EXPECT_EQ(dir_.read("VELTRA.FND"), old);
    }
  }
}

// The rows tmux shows, each filled up with blanks to the pane's width
// and joined: text that decktag wrapped onto several rows reads whole.
std::string joinedPane(const TmuxServer& server, int columns) {
  ProgramResult captured = server.command({"capture-pane", "-p"});
  std::string joined;
  std::size_t start = 0;
  while (start < captured.out.size()) {
    std::size_t end = captured.out.find('\n', start);
    if (end == std::string::npos) end = captured.out.size();
    std::string row = captured.out.substr(start, end - start);
    row.resize(std::max<std::size_t>(row.size(), columns), ' ');
    joined += row;
    start = end + 1;
  }
  return joined;
}

bool paneShowsAll(const TmuxServer& server, int columns,
                  const std::vector<std::string>& texts) {
  const std::string pane = joinedPane(server, columns);
  for (const std::string& text : texts) {
    if (pane.find(text) == std::string::npos) return false;
  }
  return true;
}

// On a terminal larger than the screen the run still blanks the whole
// window first: what the terminal showed before is gone from it, beyond
// column 80 and below row 25 too, and the screen stands alone in its
// top left corner.
TEST(LargeTerminalTest, TheWholeWindowIsBlankedAtTheStart) {
  std::optional<std::string> tmux = findOnPath("tmux");
  if (!tmux) GTEST_SKIP() << "tmux is not installed: no terminal to run in";
  ScratchDirectory dir;
  dir.write("VELTRA.FND", dataFileOf({"CARD"}));
  dir.write("IN.DCK", deckOf({"CARD"}));
  TmuxServer server(*tmux, dir);
  const std::string earlier(110, 'e');
  const std::string shellCommand =
      "for i in $(seq 1 45); do echo " + earlier + "; done; '" + kProgram +
      "' IN.DCK OUT; echo $? > STATUS.TMP; mv STATUS.TMP STATUS; sleep 30";
  ProgramResult started =
      server.command({"new-session", "-d", "-x", "120", "-y", "40", "-c",
                      dir.path(), shellCommand});
  ASSERT_EQ(started.status, 0) << started.out << started.err;
  ASSERT_TRUE(pollUntil([&] { return dir.exists("STATUS"); }, kPatience))
      << "decktag did not end";
  EXPECT_EQ(dir.read("STATUS"), "0\n");
  const ProgramResult captured = server.command({"capture-pane", "-p"});
  std::vector<std::string> shown;
  std::istringstream rows(captured.out);
  for (std::string row; std::getline(rows, row);) {
    if (row.find_first_not_of(' ') != std::string::npos) shown.push_back(row);
  }
  EXPECT_EQ(shown,
            std::vector<std::string>{"LINE:      1  CARD: CA   ERRS:      0"})
      << captured.out;
}

// On a terminal smaller than the screen, from the start or resized at
// the prompt, what the user must read and answer stands whole on it:
// the trap line and the report after a band of warnings, the key prompt,
// "Cannot find file:" with a long name, and the start-up messages.
TEST(SmallTerminalTest, ReportAndPromptStandWhole) {
  std::optional<std::string> tmux = findOnPath("tmux");
  if (!tmux) GTEST_SKIP() << "tmux is not installed: no terminal to run in";
  const std::string missing = "MISSING-CARD-DECK-WITH-A-LONG-NAME.DCK";
  const std::vector<std::string> tooLong = {
      trapLine(5), reportLine("Illegal function call", "5000:0020"),
      kKeyPrompt};
  struct Case {
    int columns, rows;
    std::string command;
    std::vector<std::string> texts;
    bool resizedAtThePrompt;
    const char* status;
  };
  const Case cases[] = {
      {80, 12, "IN.DCK OUT", tooLong, false, "1\n"},
      {60, 20, "IN.DCK OUT", tooLong, false, "1\n"},
      {40, 15, "IN.DCK OUT", tooLong, false, "1\n"},
      {40, 15, "IN.DCK OUT", tooLong, true, "1\n"},
      // The smallest terminals on which the report stands whole.
      {80, 5, "IN.DCK OUT", tooLong, false, "1\n"},
      {40, 8, "IN.DCK OUT", tooLong, false, "1\n"},
      {20, 12, "IN.DCK OUT", tooLong, false, "1\n"},
      {40,
       15,
       missing + " OUT",
       {trapLine(53), "Cannot find file: " + missing},
       false,
       "1\n"},
      {40,
       15,
       "IN.DCK",
       {"Parameters required on command line are input file and output "
        "file"},
       false,
       "2\n"},
      {40,
       15,
       "IN.DCK OUT",
       {"ERROR: Cannot find VELTRA.FND",
        "       Must be in path or current directory",
        "       Program terminated"},
       false,
       "1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows) +
                 (c.resizedAtThePrompt ? " after a resize" : "") + ", " +
                 c.command + ", " + c.texts.front());
    ScratchDirectory dir;
    // Without the texts of the search's message, the data file is there.
    const bool dataFileThere = c.texts.front().rfind("ERROR", 0) != 0;
    if (dataFileThere) dir.write("VELTRA.FND", dataFileOf({"CARD"}));
    // Sixteen warnings, then a line too long for the reader.
    std::vector<std::string> lines;
    for (int i = 0; i < 16; ++i)
      lines.push_back("NOMATCH " + std::to_string(i));
    lines.push_back(std::string(33000, 'L'));
    dir.write("IN.DCK", deckOf(lines));
    TmuxServer server(*tmux, dir);
    // PATH leads nowhere for decktag alone, so no data file is found
    // along it.
    const std::string shellCommand =
        "PATH=/nonexistent '" + kProgram + "' " + c.command +
        "; echo $? > STATUS.TMP; mv STATUS.TMP STATUS; sleep 30";
    const int startColumns = c.resizedAtThePrompt ? 80 : c.columns;
    const int startRows = c.resizedAtThePrompt ? 25 : c.rows;
    ProgramResult started = server.command(
        {"new-session", "-d", "-x", std::to_string(startColumns), "-y",
         std::to_string(startRows), "-c", dir.path(), shellCommand});
    ASSERT_EQ(started.status, 0) << started.out << started.err;

    auto shows = [&](int columns) {
      return pollUntil([&] { return paneShowsAll(server, columns, c.texts); },
                       kPatience);
    };
    if (c.resizedAtThePrompt) {
      ASSERT_TRUE(shows(startColumns)) << joinedPane(server, startColumns);
      ProgramResult resized =
          server.command({"resize-window", "-x", std::to_string(c.columns),
                          "-y", std::to_string(c.rows)});
      ASSERT_EQ(resized.status, 0) << resized.err;
    }
    EXPECT_TRUE(shows(c.columns)) << joinedPane(server, c.columns);
    const bool prompts = c.texts.back() == kKeyPrompt;
    if (prompts) server.command({"send-keys", "x"});
    ASSERT_TRUE(pollUntil([&] { return dir.exists("STATUS"); }, kPatience))
        << "decktag did not end";
    EXPECT_EQ(dir.read("STATUS"), c.status);
  }
}

// A terminal resized while the key prompt waits: decktag draws its view
// anew at the new size. The terminal here keeps its cells where they
// still fit and reflows nothing, so only a new view shows the report
// whole.
TEST_F(EndingTest, ResizeAtTheKeyPromptDrawsTheViewAnew) {
  std::vector<std::string> lines;
  for (int i = 0; i < 16; ++i) lines.push_back("NOMATCH " + std::to_string(i));
  lines.push_back(std::string(33000, 'L'));
  dir_.write("IN.DCK", deckOf(lines));
  TerminalSession session(kProgram, {"IN.DCK", "OUT"}, dir_.path());
  ASSERT_TRUE(session.readUntil(kKeyPrompt, kPatience)) << session.output();
  ASSERT_TRUE(session.waitUntilRaw(true, kPatience));
  TerminalScreen screen;
  screen.feed(session.output());
  const std::size_t resizedAt = session.output().size();
  screen.resize(15, 40);
  session.resize(15, 40);
  ASSERT_TRUE(session.readUntil(kKeyPrompt, kPatience, resizedAt))
      << session.output().substr(resizedAt);
  screen.feed(session.output().substr(resizedAt));
  std::string joined;
  for (int row = 1; row <= 15; ++row) {
    std::string text = screen.text(row);
    text.resize(std::max<std::size_t>(text.size(), 40), ' ');
    joined += text;
  }
  for (const std::string& text :
       {trapLine(5), reportLine("Illegal function call", "5000:0020"),
        kKeyPrompt}) {
    EXPECT_NE(joined.find(text), std::string::npos) << text << "\n" << joined;
  }
  session.type("x");
  EXPECT_EQ(session.wait(kPatience), 1);
}

}  // namespace
}  // namespace decktag::blackbox
