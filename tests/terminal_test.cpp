// decktag on a pseudo-terminal: what a person at the terminal sees, the
// key prompt, Ctrl-C, and card text that must not act on the terminal.
// There the screen tells how a run ended: no line on standard error,
// which is the terminal too, repeats it. Only what the screen cannot
// tell is said there: a terminal that refused the user's settings back,
// or a key prompt that never reached it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "deck_files.h"
#include "program_runner.h"
#include "testing/scratch_directory.h"
#include "testing/terminal_bytes.h"
#include "testing/terminal_screen.h"

namespace decktag::blackbox {
namespace {

const std::string kProgram = DECKTAG_PROGRAM;
const std::string kKeyPrompt = "Hit any key to return to system";
// The start of the line that tells how a run ended, where the screen is
// not seen.
const std::string kEndNotice = "decktag: ";
constexpr int kPatience = 10000;

void pause(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

class TerminalTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_.write("VELTRA.FND", unmatchedDataFile()); }

  // The screen after the program's output, on a terminal that showed
  // other text before it.
  static TerminalScreen screenAfter(const std::string& output) {
    TerminalScreen screen;
    for (int r = 1; r < TerminalScreen::kRows; ++r) {
      screen.feed("earlier text on the terminal\r\n");
    }
    screen.feed(output);
    return screen;
  }

  ScratchDirectory dir_;
};

TEST_F(TerminalTest, StartupMessageStandsAtRow10OfAClearedScreen) {
  TerminalSession session(kProgram, {"IN.DAT"}, dir_.path());
  ASSERT_EQ(session.wait(kPatience), 2);
  TerminalScreen screen = screenAfter(session.output());
  for (int r = 1; r <= 24; ++r) {
    EXPECT_EQ(screen.text(r),
              r == 10 ? "Parameters required on command line are input file "
                        "and output file"
                      : "")
        << "row " << r;
  }
  EXPECT_EQ(screen.cursorRow(), 11);
  EXPECT_TRUE(screen.faults.empty()) << screen.faults.front();
  EXPECT_EQ(session.output().find(kEndNotice), std::string::npos);
}

// Answered before anything of the screen is touched: the terminal keeps
// what it showed, and the text follows it line by line.
TEST_F(TerminalTest, HelpAndVersionLeaveTheTerminalAsItWas) {
  for (const char* option : {"--help", "-h", "--version"}) {
    SCOPED_TRACE(option);
    TerminalSession session(kProgram, {option}, dir_.path());
    ASSERT_EQ(session.wait(kPatience), 0);
    const std::string& shown = session.output();
    EXPECT_EQ(shown.find_first_of("\a\x1b"), std::string::npos) << shown;
    const std::string first = option[2] == 'v' ? "decktag " : "Usage: decktag";
    EXPECT_EQ(shown.rfind(first, 0), 0u) << shown;
    EXPECT_EQ(shown.substr(shown.size() - 2), "\r\n");
    TerminalScreen screen = screenAfter(shown);
    EXPECT_EQ(screen.text(1), "earlier text on the terminal");
  }
}

TEST_F(TerminalTest, FatalReportWaitsForOneKey) {
  dir_.write("EMPTY.DAT", "");
  TerminalSession session(kProgram, {"EMPTY.DAT", "OUT"}, dir_.path());
  ASSERT_TRUE(session.readUntil(kKeyPrompt, kPatience)) << session.output();
  // Keys typed before the prompt waits are thrown away: type once it
  // waits.
  ASSERT_TRUE(waitUntilState(session.pid(), 'S', kPatience));
  pause(100);
  EXPECT_TRUE(session.running());
  session.type("x");
  EXPECT_EQ(session.wait(kPatience), 1);

  TerminalScreen screen = screenAfter(session.output());
  EXPECT_EQ(screen.text(1), "Critical Error Occured:  62");
  EXPECT_EQ(screen.text(2), "");
  EXPECT_EQ(screen.text(3),
            "Input past end of file in line 0 of module MIRDAL   at address "
            "5000:0010");
  EXPECT_EQ(screen.text(4), "");
  EXPECT_EQ(screen.text(5), kKeyPrompt);
  // The key is not shown.
  EXPECT_EQ(screen.text(6), "");
  EXPECT_EQ(dir_.read("OUT.QEL"), "");
  EXPECT_EQ(session.output().find(kEndNotice), std::string::npos);
}

TEST_F(TerminalTest, NoKeyPromptWhenInputIsNotTheTerminal) {
  dir_.write("EMPTY.DAT", "");
  TerminalSession session(kProgram, {"EMPTY.DAT", "OUT"}, dir_.path(),
                          TerminalSession::Input::kDevNull);
  EXPECT_EQ(session.wait(kPatience), 1);
  EXPECT_NE(session.output().find("Input past end of file"), std::string::npos);
  EXPECT_EQ(session.output().find(kKeyPrompt), std::string::npos);
  EXPECT_EQ(session.output().find(kEndNotice), std::string::npos);
}

TEST_F(TerminalTest, FileNotFoundNeedsNoKey) {
  TerminalSession session(kProgram, {"MISSING.DAT", "OUT"}, dir_.path());
  EXPECT_EQ(session.wait(kPatience), 1);
  TerminalScreen screen = screenAfter(session.output());
  EXPECT_EQ(screen.text(1), "Critical Error Occured:  53");
  EXPECT_EQ(screen.text(3), "Cannot find file: MISSING.DAT");
  EXPECT_EQ(session.output().find(kKeyPrompt), std::string::npos);
  EXPECT_EQ(session.output().find(kEndNotice), std::string::npos);
}

TEST_F(TerminalTest, CtrlCStopsTheRunAndKeepsTheRecordsBeforeIt) {
  const std::string pipe = dir_.pathOf("PIPE.DAT");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  TerminalSession session(kProgram, {"PIPE.DAT", "OUT"}, dir_.path());
  // Opening blocks until decktag has opened the card deck.
  int deck = open(pipe.c_str(), O_WRONLY);
  ASSERT_GE(deck, 0);
  const std::string first = deckOf({"CARD ONE", "CARD TWO", "CARD THREE"});
  ASSERT_EQ(write(deck, first.data(), first.size()),
            static_cast<ssize_t>(first.size()));
  // decktag converts these and waits for more of the deck.
  ASSERT_TRUE(waitUntilDrained(deck, session.pid(), kPatience));
  // The writer stays idle: the break ends the wait for more of the deck.
  session.type("\x03");
  ASSERT_TRUE(session.readUntil("*Break*", kPatience)) << session.output();
  close(deck);
  ASSERT_TRUE(session.readUntil(kKeyPrompt, kPatience)) << session.output();
  ASSERT_TRUE(waitUntilState(session.pid(), 'S', kPatience));
  session.type("x");
  EXPECT_EQ(session.wait(kPatience), 130);
  EXPECT_EQ(dir_.read("OUT.QEL"),
            recordsOf({"CARD ONE", "CARD TWO", "CARD THREE"}));
  EXPECT_EQ(session.output().find(kEndNotice), std::string::npos);
}

TEST_F(TerminalTest, EscapeSequencesFromTheUserNeverReachTheTerminalRaw) {
  const std::string title = "\x1b]2;EVIL";
  const std::string clear = "\x1b[2J";
  // In the name of a card deck that cannot be found, shown by the trap.
  {
    TerminalSession session(kProgram, {title + "\a", "OUT"}, dir_.path());
    EXPECT_EQ(session.wait(kPatience), 1);
    EXPECT_EQ(session.output().find(title), std::string::npos);
  }
  // In the cards themselves.
  dir_.write("ESC.DAT", deckOf({title + "\a CARD", clear + "CARD",
                                "\x1b"
                                "c RESET",
                                "\x9b"
                                "2J C1 CONTROL"}));
  TerminalSession session(kProgram, {"ESC.DAT", "OUT"}, dir_.path());
  EXPECT_EQ(session.wait(kPatience), 0);
  EXPECT_EQ(session.output().find(title), std::string::npos);
  EXPECT_EQ(session.output().find(clear + "CARD"), std::string::npos);
  EXPECT_EQ(session.output().find("\x1b"
                                  "c"),
            std::string::npos);
  EXPECT_EQ(session.output().find("\x9b"), std::string::npos);
  // The output deck keeps the bytes as they were.
  EXPECT_EQ(dir_.read("OUT.QEL"), recordsOf({title + "\a CARD", clear + "CARD",
                                             "\x1b"
                                             "c RESET",
                                             "\x9b"
                                             "2J C1 CONTROL"}));
}

// Card lines made to act on a terminal: escape and control sequences
// of every common kind, sequences that make a terminal answer on its
// input, lone and malformed UTF-8, and every byte value but the line
// ends and Ctrl-Z at the start of a line, where the status line and the
// warnings show it.
std::vector<std::string> hostileCards() {
  std::vector<std::string> cards = {
      "\x1b]2;EVIL TITLE\a CARD",
      "\x1b[2J\x1b[H CLEAR",
      // ESC c, split so that the c is no hex digit of the escape.
      "\x1b"  // NOLINT(bugprone-suspicious-missing-comma)
      "c RESET",
      "\x1bP$q\"q\x1b\\ DCS",
      "\x1b[6n\x1b[c ANSWERBACK",
      "\x1b]52;c;RVZJTA==\a CLIPBOARD",
      "\x9b"
      "31m C1 CSI",
      "\xc2\x9b"
      "31m C1 AS UTF-8",
      "\xe2\x98 CUT UTF-8",
      "\n\x1b[31m\n\r AFTER LINE FEEDS",
      "ENDS IN ESC \x1b",
  };
  for (int byte = 1; byte < 256; ++byte) {
    if (byte == '\r' || byte == '\n' || byte == 0x1a) continue;
    cards.push_back(std::string(18, static_cast<char>(byte)) + " BYTE");
  }
  return cards;
}

TEST_F(TerminalTest, TermChoosesDrawingOrThePlainStream) {
  dir_.write("CARDS.DAT", deckOf({"CARD ONE", "CARD TWO"}));
  struct Case {
    const char* term;
    bool drawn;
  };
  const Case cases[] = {{"xterm", true},
                        {"vt100", true},
                        {"dumb", false},
                        {"", false},
                        {nullptr, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term ? c.term : "TERM unset");
    TerminalSession session(kProgram, {"CARDS.DAT", "OUT"}, dir_.path(),
                            TerminalSession::Input::kTerminal, c.term);
    EXPECT_EQ(session.wait(kPatience), 0);
    const std::string& out = session.output();
    // Drawing moves the cursor; the plain stream has no escape at all.
    EXPECT_EQ(out.find("\x1b[") != std::string::npos, c.drawn);
    EXPECT_EQ(out.find('\x1b') != std::string::npos, c.drawn);
    const std::string status = "LINE:      2  CARD: CA   ERRS:      1";
    if (c.drawn) {
      EXPECT_EQ(screenAfter(out).text(2), status);
    } else {
      EXPECT_NE(out.find(status + "\r"), std::string::npos) << out;
    }
  }
}

TEST_F(TerminalTest, OnlyDecktagsOwnSequencesReachTheTerminal) {
  const std::vector<std::string> cards = hostileCards();
  dir_.write("HOSTILE.DAT", deckOf(cards));
  // Drawn with cursor movement, and as a stream on a terminal that has
  // none.
  for (const char* term :
       {"xterm", "dumb", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(term ? term : "TERM unset");
    TerminalSession session(kProgram, {"HOSTILE.DAT", "OUT"}, dir_.path(),
                            TerminalSession::Input::kTerminal, term);
    EXPECT_EQ(session.wait(kPatience), 0);
    std::optional<std::size_t> foreign = firstForeignByte(session.output());
    EXPECT_FALSE(foreign) << "at " << foreign.value_or(0) << ": "
                          << session.output().substr(foreign.value_or(0), 40);
    EXPECT_TRUE(dir_.read("OUT.QEL") == recordsOf(cards));

    // A card deck's name is shown when it cannot be found.
    TerminalSession missing(kProgram,
                            {"\x1b]2;EVIL\a\x1b[6n\x9b"
                             "2J.DAT",
                             "OUT"},
                            dir_.path(), TerminalSession::Input::kTerminal,
                            term);
    EXPECT_EQ(missing.wait(kPatience), 1);
    EXPECT_NE(missing.output().find("Cannot find file"), std::string::npos);
    EXPECT_FALSE(firstForeignByte(missing.output()));
  }
}

// What a terminal that refuses now and then gives the program: the
// library that makes it refuse (`refusal`, "NAME=ERRNO"), preloaded,
// and standard error in the file ERR of `dir`. The sanitizers' runtime
// is told that a preloaded library comes before it on purpose.
TerminalExtras refusingTerminal(const std::string& refusal,
                                const ScratchDirectory& dir) {
  const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
  return TerminalExtras{
      {std::string("LD_PRELOAD=") + DECKTAG_TERMINAL_FAULTS, refusal,
       "ASAN_OPTIONS=" +
           (sanitizerOptions ? std::string(sanitizerOptions) + ":" : "") +
           "verify_asan_link_order=0"},
      dir.pathOf("ERR")};
}

TerminalSession refusingSession(const std::vector<std::string>& args,
                                const std::string& refusal,
                                const ScratchDirectory& dir) {
  return TerminalSession(kProgram, args, dir.path(),
                         TerminalSession::Input::kTerminal, "xterm", 25, 80,
                         refusingTerminal(refusal, dir));
}

// A terminal that refuses the user's settings back keeps echo off, and
// whatever the user types next is not shown: the run says so on
// standard error with the system's reason, and ends as it would. After
// a clean run, after the key prompt, which sets the terminal in
// between, and at a fault, whose handler can tell no reason.
TEST_F(TerminalTest, SettingsRefusedBackAreSaidOnStandardError) {
  dir_.write("CARDS.DAT", deckOf({"CARD ONE"}));
  dir_.write("EMPTY.DAT", "");
  struct Case {
    const char* deck;
    bool prompts;
    // The signal that ends the key prompt's wait, or none for a key.
    int fault;
    int status;
  };
  const Case ends[] = {{"CARDS.DAT", false, 0, 0},
                       {"EMPTY.DAT", true, 0, 1},
                       {"EMPTY.DAT", true, SIGSEGV, 128 + SIGSEGV}};
  const std::string wayBack = " (echo may stay off: 'stty sane' turns it on)";
  const std::pair<const char*, int> refusals[] = {
      {"EIO", EIO}, {"ENOTTY", ENOTTY}, {"EAGAIN", EAGAIN}};
  for (const auto& [name, error] : refusals) {
    for (const Case& end : ends) {
      SCOPED_TRACE(std::string(end.deck) + ", " + name + ", signal " +
                   std::to_string(end.fault));
      TerminalSession session = refusingSession(
          {end.deck, "OUT"}, std::string("DECKTAG_REFUSE_ECHO_BACK=") + name,
          dir_);
      if (end.prompts) {
        ASSERT_TRUE(session.readUntil(kKeyPrompt, kPatience))
            << session.output();
        ASSERT_TRUE(session.waitUntilRaw(true, kPatience));
        if (end.fault != 0) {
          kill(session.pid(), end.fault);
        } else {
          session.type("x");
        }
      }
      EXPECT_EQ(session.wait(kPatience), end.status);
      EXPECT_FALSE(session.modes().c_lflag & ECHO) << "nothing was refused";
      const std::string told =
          end.fault != 0 ? wayBack
                         : ": " + std::string(std::strerror(error)) + wayBack;
      EXPECT_EQ(
          dir_.read("ERR"),
          "decktag: cannot put the terminal's settings back" + told + "\n");
    }
  }
}

const std::string kPromptLost =
    "decktag: cannot write the key prompt to standard output: ended "
    "without waiting for a key\n";

// A key prompt the terminal refuses asks nobody for a key: the run ends
// at once with its status, says so on standard error, and leaves the
// user's settings in place.
TEST_F(TerminalTest, KeyPromptTheTerminalRefusesWaitsForNoKey) {
  dir_.write("EMPTY.DAT", "");
  TerminalSession session =
      refusingSession({"EMPTY.DAT", "OUT"}, "DECKTAG_REFUSE_OUTPUT=EIO", dir_);
  EXPECT_EQ(session.wait(kPatience), 1) << "the run waited for a key";
  EXPECT_EQ(session.output().find(kKeyPrompt), std::string::npos);
  EXPECT_TRUE(session.modes().c_lflag & ECHO);
  const std::optional<std::string> told = dir_.read("ERR");
  ASSERT_TRUE(told);
  EXPECT_NE(told->find(kPromptLost), std::string::npos) << *told;
}

// Ctrl-S has stopped the terminal when Ctrl-C ends the run: what is left
// of the screen is given up after a short while, the key prompt with it,
// and the run ends without waiting for a key the user was never asked
// for.
TEST_F(TerminalTest, KeyPromptBehindCtrlSWaitsForNoKey) {
  const std::string pipe = dir_.pathOf("PIPE.DAT");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  TerminalSession session(kProgram, {"PIPE.DAT", "OUT"}, dir_.path(),
                          TerminalSession::Input::kTerminal, "xterm", 25, 80,
                          TerminalExtras{{}, dir_.pathOf("ERR")});
  const int deck = openFifoWriter(pipe, kPatience);
  ASSERT_GE(deck, 0);
  const std::string cards = deckOf({"CARD ONE", "CARD TWO"});
  ASSERT_EQ(write(deck, cards.data(), cards.size()),
            static_cast<ssize_t>(cards.size()));
  ASSERT_TRUE(waitUntilDrained(deck, session.pid(), kPatience));
  session.type("\x13");
  ASSERT_TRUE(pollUntil([&] { return !session.takesOutput(); }, kPatience));
  // Ctrl-C typed would start the terminal again: the same signal comes
  // from outside.
  kill(session.pid(), SIGINT);
  const int status = session.wait(kPatience);
  close(deck);
  EXPECT_EQ(status, 130) << "the run waited for a key";
  EXPECT_EQ(dir_.read("OUT.QEL"), recordsOf({"CARD ONE", "CARD TWO"}));
  const std::optional<std::string> told = dir_.read("ERR");
  ASSERT_TRUE(told);
  EXPECT_NE(told->find(kPromptLost), std::string::npos) << *told;
}

}  // namespace
}  // namespace decktag::blackbox
