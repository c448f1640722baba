/*
 * Runs TerminalKeyboard on a pseudo-terminal: the test types on the master side and the keyboard
 * reads the slave side, with a fresh pair for each test. Since waitForKey() blocks, its test types
 * from a second thread, which watches the slave's settings to learn when the prompt is ready.
 */
#include "platform/posix/terminal_keyboard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace decktag {
namespace {

// A timeout of 0 only looks at what is there now.
bool readable(int fd, int timeoutMs) {
  pollfd entry{fd, POLLIN, 0};
  return ::poll(&entry, 1, timeoutMs) == 1 && (entry.revents & POLLIN);
}

class TerminalKeyboardTest : public ::testing::Test {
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

TEST_F(TerminalKeyboardTest, InteractiveOnlyWhenInputAndOutputAreTerminals) {
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  EXPECT_TRUE(TerminalKeyboard(slave_, slave_).interactive());
  EXPECT_FALSE(TerminalKeyboard(pipeFds[0], slave_).interactive());
  EXPECT_FALSE(TerminalKeyboard(slave_, pipeFds[1]).interactive());
  EXPECT_FALSE(TerminalKeyboard(pipeFds[0], pipeFds[1]).interactive());
  ::close(pipeFds[0]);
  ::close(pipeFds[1]);
}

TEST_F(TerminalKeyboardTest, DiscardsKeysTypedBeforeThePrompt) {
  // In line mode input becomes readable only once the line is complete, hence the newline.
  ASSERT_EQ(::write(master_, "abc\n", 4), 4);
  ASSERT_TRUE(readable(slave_, 2000));
  TerminalKeyboard(slave_, slave_).discardWaiting();
  EXPECT_FALSE(readable(slave_, 0));
}

// Ctrl-C at the prompt must count as the key: with the terminal's signal
// keys on, it would be swallowed and the wait would go on.
TEST_F(TerminalKeyboardTest, CtrlCEndsTheWaitWithoutEchoAndSettingsComeBack) {
  termios before;
  ASSERT_EQ(::tcgetattr(slave_, &before), 0);

  std::atomic<bool> done{false};
  termios during{};
  bool sawRawMode = false;
  bool neededAnotherKey = false;
  std::thread typist([&] {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
      // ICANON cleared shows that the prompt's mode is set; a Ctrl-C typed earlier would still be
      // taken as a signal key.
      if (::tcgetattr(slave_, &during) == 0 && !(during.c_lflag & ICANON)) {
        sawRawMode = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    (void)!::write(master_, "\x03", 1);
    deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // When Ctrl-C has not ended the wait within five seconds, a z is typed, so that the test fails
    // rather than hangs.
    while (!done && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!done) {
      neededAnotherKey = true;
      (void)!::write(master_, "z", 1);
    }
  });
  TerminalKeyboard(slave_, slave_).waitForKey();
  done = true;
  // Only after the join may the typist's plain variables be read here.
  typist.join();

  ASSERT_TRUE(sawRawMode);
  EXPECT_FALSE(neededAnotherKey);
  EXPECT_FALSE(during.c_lflag & (ECHO | ISIG | IEXTEN));
  EXPECT_EQ(during.c_cc[VMIN], 1);
  // An echoed key would come back on the master side.
  EXPECT_FALSE(readable(master_, 100)) << "the key was echoed";

  termios after;
  ASSERT_EQ(::tcgetattr(slave_, &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_cc[VMIN], before.c_cc[VMIN]);
  EXPECT_EQ(after.c_cc[VTIME], before.c_cc[VTIME]);
}

}  // namespace
}  // namespace decktag
