#include "platform/posix/posix_break_request.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/posix/end_signals.h"

namespace decktag {
namespace {

// Ends a wait on `fd` that nothing interrupted within five seconds, so
// that the test fails instead of hanging. It never takes the wake-up
// signal, which must come to the waiting thread.
class Rescue {
 public:
  explicit Rescue(int fd) {
    sigset_t alarm, old;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    pthread_sigmask(SIG_BLOCK, &alarm, &old);
    thread_ = std::thread([this, fd] {
      std::unique_lock<std::mutex> lock(mutex_);
      if (!ended_.wait_for(lock, std::chrono::seconds(5),
                           [this] { return done_; })) {
        (void)!::write(fd, "x", 1);
      }
    });
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
  }
  ~Rescue() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    ended_.notify_one();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  std::thread thread_;
};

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
    Rescue rescue(fds[1]);
    const int before = PosixBreakRequest::endSignalsSoFar();
    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_TRUE(breakRequest.requested());
    EXPECT_EQ(breakRequest.exitStatus(), 128 + SIGTERM);
    EXPECT_FALSE(breakRequest.fromKeyboard());

    // A call that begins after the signal has been handled is still
    // interrupted, by the wake-up that follows it.
    char byte;
    errno = 0;
    EXPECT_EQ(::read(fds[0], &byte, 1), -1);
    EXPECT_EQ(errno, EINTR);

    // The first signal decides how the process ends; each is counted.
    ASSERT_EQ(::raise(SIGINT), 0);
    EXPECT_EQ(breakRequest.exitStatus(), 128 + SIGTERM);
    EXPECT_EQ(PosixBreakRequest::endSignalsSoFar(), before + 2);

    // SIGALRM from another program is a break like the others; the
    // wake-ups that follow the signals are no breaks.
    ASSERT_EQ(::raise(SIGALRM), 0);
    EXPECT_EQ(PosixBreakRequest::endSignalsSoFar(), before + 3);
    timespec pause{0, 300L * 1000 * 1000};
    while (::nanosleep(&pause, &pause) != 0) {
    }
    EXPECT_EQ(PosixBreakRequest::endSignalsSoFar(), before + 3);
  }
  ::close(fds[0]);
  ::close(fds[1]);
}

}  // namespace
}  // namespace decktag
