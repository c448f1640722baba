/*
 * Checks the rule for drawing on a terminal against a table of cases, and, by building a real
 * PosixPlatform, what its constructor does to the process's signal actions and how it passes the
 * arguments on.
 */
#include "platform/posix/posix_platform.h"

#include <gtest/gtest.h>
#include <signal.h>

#include "platform/environment.h"

namespace decktag {
namespace {

TEST(PosixPlatformTest, TerminalDrawingNeedsATerminalThatMovesItsCursor) {
  struct Case {
    bool isTerminal;
    const char* term;
    bool draws;
  };
  const Case cases[] = {
      {true, "xterm-256color", true}, {true, "linux", true},
      {true, "dumb", false},          {true, "", false},
      {true, nullptr, false},         {false, "xterm", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(drawsOnTerminal(c.isTerminal, c.term), c.draws)
        << c.isTerminal << " " << (c.term ? c.term : "(unset)");
  }
}

TEST(PosixPlatformTest, WriteSignalsAreIgnoredAndArgumentsArrive) {
  char name[] = "decktag";
  char deck[] = "deck.in";
  char out[] = "out";
  char* argv[] = {name, deck, out, nullptr};
  PosixPlatform system(3, argv);
  // The tail leaves out argv[0] and joins the other arguments with one blank.
  EXPECT_EQ(system.platform().environment.commandTail(), "deck.in out");

  for (int signal : {SIGPIPE, SIGXFSZ}) {
    // With no new action given, sigaction only reads the current one.
    struct sigaction action {};
    ASSERT_EQ(::sigaction(signal, nullptr, &action), 0);
    EXPECT_EQ(action.sa_handler, SIG_IGN) << signal;
  }
  system.consoleStack().finish();
}

}  // namespace
}  // namespace decktag
