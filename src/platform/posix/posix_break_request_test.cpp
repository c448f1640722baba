#include "platform/posix/posix_break_request.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/end_signals.h"
#include "platform/posix/wait_rescue.h"

namespace decktag {
namespace {

// Sleeps through the wake-ups.
void sleepFor(long milliseconds) {
  timespec pause{0, milliseconds * 1000 * 1000};
  while (::nanosleep(&pause, &pause) != 0) {
  }
}

// The signals are the process's own: one test sees them all, in order.
TEST(PosixBreakRequestTest, EndSignalsAreBreaksThatInterruptWaitingCalls) {
  PosixBreakRequest breakRequest;
  for (int signal : end_signals::breakSignals()) {
    struct sigaction installed {};
    ASSERT_EQ(::sigaction(signal, nullptr, &installed), 0);
    EXPECT_NE(installed.sa_handler, SIG_DFL) << signal;
    EXPECT_FALSE(installed.sa_flags & SA_RESTART) << signal;
  }
  EXPECT_FALSE(breakRequest.requested());

  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  {
    WaitRescue rescue([fd = fds[1]] { (void)!::write(fd, "x", 1); });
    const int before = PosixBreakRequest::endSignalsSoFar();
    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_TRUE(breakRequest.requested());
    EXPECT_EQ(breakRequest.exitStatus(), 128 + SIGTERM);
    EXPECT_FALSE(breakRequest.fromKeyboard());

    // A call that begins after the signal has been handled is still
    // interrupted, by the wake-ups that follow it, however long the
    // process was held up before the call.
    char byte;
    for (long heldUpMs : {0L, 250L}) {
      sleepFor(heldUpMs);
      errno = 0;
      EXPECT_EQ(::read(fds[0], &byte, 1), -1) << heldUpMs;
      EXPECT_EQ(errno, EINTR) << heldUpMs;
    }

    // The first signal decides how the process ends; each is counted.
    ASSERT_EQ(::raise(SIGINT), 0);
    EXPECT_EQ(breakRequest.exitStatus(), 128 + SIGTERM);
    EXPECT_EQ(PosixBreakRequest::endSignalsSoFar(), before + 2);

    // SIGALRM from another program is a break like the others; the
    // wake-ups that follow the signals are no breaks.
    ASSERT_EQ(::raise(SIGALRM), 0);
    EXPECT_EQ(PosixBreakRequest::endSignalsSoFar(), before + 3);
    sleepFor(300);
    EXPECT_EQ(PosixBreakRequest::endSignalsSoFar(), before + 3);
  }
  ::close(fds[0]);
  ::close(fds[1]);
}

}  // namespace
}  // namespace decktag
