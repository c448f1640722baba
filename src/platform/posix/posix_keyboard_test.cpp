#include "platform/posix/posix_keyboard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <pty.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "platform/posix/posix_break_request.h"

namespace decktag {
namespace {

bool readable(int fd, int timeoutMs) {
  pollfd entry{fd, POLLIN, 0};
  return ::poll(&entry, 1, timeoutMs) == 1 && (entry.revents & POLLIN);
}

class PosixKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
  }
  void TearDown() override {
    ::close(master_);
    ::close(slave_);
  }

  int master_ = -1;
  int slave_ = -1;
};

TEST_F(PosixKeyboardTest, InteractiveOnlyWhenInputAndOutputAreTerminals) {
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  EXPECT_TRUE(PosixKeyboard(slave_, slave_).interactive());
  EXPECT_FALSE(PosixKeyboard(pipeFds[0], slave_).interactive());
  EXPECT_FALSE(PosixKeyboard(slave_, pipeFds[1]).interactive());
  EXPECT_FALSE(PosixKeyboard(pipeFds[0], pipeFds[1]).interactive());
  ::close(pipeFds[0]);
  ::close(pipeFds[1]);
}

TEST_F(PosixKeyboardTest, DiscardsKeysTypedBeforeThePrompt) {
  ASSERT_EQ(::write(master_, "abc\n", 4), 4);
  ASSERT_TRUE(readable(slave_, 2000));
  PosixKeyboard(slave_, slave_).discardWaiting();
  EXPECT_FALSE(readable(slave_, 0));
}

// How a wait for a key went.
struct Wait {
  bool sawRawMode = false;
  // The settings while the prompt waited.
  termios during{};
  // The wait did not end within five seconds and a key ended it, only so
  // that a failing test does not hang.
  bool neededAnotherKey = false;
};

// Waits for a key on the terminal while another thread, once the prompt
// has switched line editing off, does what should end the wait.
Wait waitForKeyUntil(int slave, int master,
                     const std::function<void()>& endTheWait) {
  Wait wait;
  std::atomic<bool> done{false};
  std::thread helper([&] {
    // A wake-up after a signal must come to the waiting thread, as it
    // does in the single-threaded program.
    sigset_t alarm;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    ::pthread_sigmask(SIG_BLOCK, &alarm, nullptr);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
      if (::tcgetattr(slave, &wait.during) == 0 &&
          !(wait.during.c_lflag & ICANON)) {
        wait.sawRawMode = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    endTheWait();
    deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!done) {
      wait.neededAnotherKey = true;
      (void)!::write(master, "z", 1);
    }
  });
  PosixKeyboard(slave, slave).waitForKey();
  done = true;
  helper.join();
  return wait;
}

// Ctrl-C at the prompt must count as the key: with the terminal's signal
// keys on, it would be swallowed and the wait would go on.
TEST_F(PosixKeyboardTest, CtrlCEndsTheWaitWithoutEchoAndSettingsComeBack) {
  termios before;
  ASSERT_EQ(::tcgetattr(slave_, &before), 0);
  const Wait wait = waitForKeyUntil(
      slave_, master_, [this] { (void)!::write(master_, "\x03", 1); });

  ASSERT_TRUE(wait.sawRawMode);
  EXPECT_FALSE(wait.neededAnotherKey);
  EXPECT_FALSE(wait.during.c_lflag & (ECHO | ISIG | IEXTEN));
  EXPECT_EQ(wait.during.c_cc[VMIN], 1);
  EXPECT_FALSE(readable(master_, 100)) << "the key was echoed";

  termios after;
  ASSERT_EQ(::tcgetattr(slave_, &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_cc[VMIN], before.c_cc[VMIN]);
  EXPECT_EQ(after.c_cc[VTIME], before.c_cc[VTIME]);
}

// An end signal from outside ends the wait as a key does, and the
// terminal's settings come back.
TEST_F(PosixKeyboardTest, EndSignalEndsTheWaitAndSettingsComeBack) {
  PosixBreakRequest breakRequest;
  termios before;
  ASSERT_EQ(::tcgetattr(slave_, &before), 0);
  const pthread_t waiting = ::pthread_self();
  // The signal is meant for the process and must reach the waiting
  // thread; it ends nothing but the wait.
  const Wait wait = waitForKeyUntil(slave_, master_, [waiting] {
    // NOLINTNEXTLINE(bugprone-bad-signal-to-kill-thread)
    ::pthread_kill(waiting, SIGTERM);
  });

  ASSERT_TRUE(wait.sawRawMode);
  EXPECT_FALSE(wait.neededAnotherKey);
  EXPECT_TRUE(breakRequest.requested());
  termios after;
  ASSERT_EQ(::tcgetattr(slave_, &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
}

}  // namespace
}  // namespace decktag
