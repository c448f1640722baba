/*
 * Raises a real SIGINT in the test process and checks that it only sets the flag, which must still
 * be clear before that.
 */
#include "platform/posix/signal_break_request.h"

#include <gtest/gtest.h>
#include <signal.h>

namespace decktag {
namespace {

TEST(SignalBreakRequestTest, CtrlCIsNotedAndInterruptedCallsRestart) {
  SignalBreakRequest breakRequest;
  struct sigaction installed {};
  ASSERT_EQ(::sigaction(SIGINT, nullptr, &installed), 0);
  EXPECT_TRUE(installed.sa_flags & SA_RESTART);

  EXPECT_FALSE(breakRequest.requested());
  ASSERT_EQ(::raise(SIGINT), 0);
  EXPECT_TRUE(breakRequest.requested());
}

}  // namespace
}  // namespace decktag
