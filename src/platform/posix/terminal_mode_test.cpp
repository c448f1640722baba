#include "platform/posix/terminal_mode.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/terminal_control.h"

namespace decktag {
namespace {

// The system's call, refused the first `refusals` times with `error`.
class RefusingControl final : public TerminalControl {
 public:
  RefusingControl(int error, int refusals)
      : error_(error), refusals_(refusals) {}

  int set(int fd, const termios& mode) const override {
    ++calls;
    if (refusals_ > 0) {
      --refusals_;
      return error_;
    }
    return systemTerminalControl().set(fd, mode);
  }

  mutable int calls = 0;

 private:
  int error_;
  mutable int refusals_;
};

class TerminalModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
  }
  void TearDown() override {
    terminal_mode::useControl(nullptr);
    (void)terminal_mode::restoreUserMode();
    ::close(master_);
    ::close(slave_);
  }

  bool echoes() const {
    termios now{};
    EXPECT_EQ(::tcgetattr(slave_, &now), 0);
    return (now.c_lflag & ECHO) != 0;
  }

  // Takes the terminal's settings as the user's and holds them with
  // echo off, as a run does.
  void holdWithoutEcho() {
    ASSERT_TRUE(terminal_mode::takeUserMode(slave_));
    termios quiet = terminal_mode::userMode();
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ASSERT_TRUE(terminal_mode::hold(quiet));
    ASSERT_FALSE(echoes());
  }

  int master_ = -1;
  int slave_ = -1;
};

// An interrupted call is made again; a refusal is told by its errno and
// leaves echo off, and the hold goes on, so that a later restore puts
// the settings back once the terminal takes them.
TEST_F(TerminalModeTest, RestoreTellsARefusalAndTriesAgainLater) {
  struct Case {
    int error;
    int refusals;
    int told;
  };
  const Case cases[] = {
      {EINTR, 3, 0},
      {EIO, 1, EIO},
      {ENOTTY, 1, ENOTTY},
      {EAGAIN, 1, EAGAIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::strerror(c.error));
    holdWithoutEcho();
    RefusingControl control(c.error, c.refusals);
    terminal_mode::useControl(&control);
    EXPECT_EQ(terminal_mode::restoreUserMode(), c.told);
    EXPECT_EQ(echoes(), c.told == 0);
    EXPECT_EQ(control.calls, c.told == 0 ? c.refusals + 1 : 1);

    terminal_mode::useControl(nullptr);
    EXPECT_EQ(terminal_mode::restoreUserMode(), 0);
    EXPECT_TRUE(echoes());
  }
}

}  // namespace
}  // namespace decktag
