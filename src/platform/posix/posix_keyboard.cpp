#include "platform/posix/posix_keyboard.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/posix_break_request.h"
#include "platform/posix/terminal_mode.h"
#include "platform/posix/terminal_signals.h"

namespace decktag {

bool PosixKeyboard::interactive() const {
  return ::isatty(inputFd_) && ::isatty(outputFd_);
}

void PosixKeyboard::discardWaiting() { ::tcflush(inputFd_, TCIFLUSH); }

void PosixKeyboard::readOneKey() {
  const int endSignals = PosixBreakRequest::endSignalsSoFar();
  char key;
  while (::read(inputFd_, &key, 1) < 0 && errno == EINTR) {
    if (PosixBreakRequest::endSignalsSoFar() != endSignals) return;
    // After a break the wait is interrupted ten times a second with
    // nothing to draw; only a stop or a resize has spoilt the screen.
    if (redraw_ && terminal_signals::screenLostPending()) redraw_();
  }
}

void PosixKeyboard::waitForKey() {
  if (!terminal_mode::takeUserMode(inputFd_)) {
    readOneKey();
    return;
  }
  // The run may hold the terminal with echo off already: the prompt's
  // settings are made from the user's own, and the run's come back after
  // the key. Without a run's hold the user's settings come back.
  const bool runHolds =
      &terminal_mode::heldMode() != &terminal_mode::userMode();
  const termios before = terminal_mode::heldMode();
  termios raw = terminal_mode::userMode();
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | ISIG | IEXTEN);
  // Without flow control Ctrl-S and Ctrl-Q are keys like any other.
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (terminal_mode::hold(raw)) readOneKey();
  if (runHolds) {
    terminal_mode::hold(before);
  } else {
    // Refused, the settings stay held: the platform's end tries again
    // and says so if the terminal still refuses them.
    terminal_mode::restoreUserMode();
  }
}

}  // namespace decktag
