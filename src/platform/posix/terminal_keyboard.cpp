#include "platform/posix/terminal_keyboard.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace decktag {

namespace {

void readOneByte(int fd) {
  char key;
  while (::read(fd, &key, 1) < 0 && errno == EINTR) {
  }
}

}  // namespace

bool TerminalKeyboard::interactive() const {
  return ::isatty(inputFd_) && ::isatty(outputFd_);
}

void TerminalKeyboard::discardWaiting() { ::tcflush(inputFd_, TCIFLUSH); }

void TerminalKeyboard::waitForKey() {
  termios saved;
  if (::tcgetattr(inputFd_, &saved) != 0) {
    readOneByte(inputFd_);
    return;
  }
  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | ISIG | IEXTEN);
  // Without flow control Ctrl-S and Ctrl-Q are keys like any other.
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (::tcsetattr(inputFd_, TCSANOW, &raw) == 0) readOneByte(inputFd_);
  while (::tcsetattr(inputFd_, TCSANOW, &saved) != 0 && errno == EINTR) {
  }
}

}  // namespace decktag
