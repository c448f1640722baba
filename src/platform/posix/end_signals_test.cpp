#include "platform/posix/end_signals.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>

namespace decktag {
namespace {

bool holds(const std::vector<int>& table, int signal) {
  return std::find(table.begin(), table.end(), signal) != table.end();
}

// The table comes from the system: the real-time signals are in it up
// to the last one, the signals the system keeps for its threads are
// not, and neither is any signal that must stay as it is.
TEST(EndSignalsTest, BreakTableIsEverySignalThatEndsAndMayBeTaken) {
  const std::vector<int>& table = end_signals::breakSignals();
  for (int signal : {SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
                     SIGTERM, SIGXCPU, SIGPROF, SIGVTALRM, SIGIO, SIGSTKFLT,
                     SIGPWR, SIGRTMIN, SIGRTMIN + 1, SIGRTMAX}) {
    EXPECT_TRUE(holds(table, signal)) << signal;
  }
  for (int signal : {SIGKILL, SIGSTOP, SIGPIPE, SIGXFSZ, SIGCHLD, SIGCONT,
                     SIGURG, SIGWINCH, SIGTSTP, SIGTTIN, SIGTTOU}) {
    EXPECT_FALSE(holds(table, signal)) << signal;
  }
  for (int fault : end_signals::faultSignals()) {
    EXPECT_FALSE(holds(table, fault)) << fault;
  }
  for (int signal = SIGSYS + 1; signal < SIGRTMIN; ++signal) {
    EXPECT_FALSE(holds(table, signal)) << signal << " is the system's own";
  }
  EXPECT_EQ(table.size(), 13u + static_cast<unsigned>(SIGRTMAX - SIGRTMIN + 1));

  const sigset_t all = end_signals::allEndSignals();
  EXPECT_TRUE(sigismember(&all, SIGRTMAX));
  EXPECT_TRUE(sigismember(&all, SIGSEGV));
  EXPECT_FALSE(sigismember(&all, SIGPIPE));
}

}  // namespace
}  // namespace decktag
