#include "platform/posix/terminal_signals.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/posix/signal_handler.h"

namespace decktag::terminal_signals {

namespace {

volatile std::sig_atomic_t screenLost = 0;
volatile std::sig_atomic_t heldFd = -1;
const termios* volatile heldMode = nullptr;

extern "C" void noteResumed(int) {
  const int savedErrno = errno;
  screenLost = 1;
  // Sent on into the background (bg), the process leaves the terminal
  // to the shell; setting it there would only stop the process again.
  const pid_t foreground = heldMode ? ::tcgetpgrp(heldFd) : -1;
  if (heldMode != nullptr && (foreground < 0 || foreground == ::getpgrp())) {
    ::tcsetattr(heldFd, TCSANOW, heldMode);
  }
  errno = savedErrno;
}

extern "C" void noteResized(int) { screenLost = 1; }

}  // namespace

void watch() {
  installSignalHandler(SIGCONT, noteResumed);
  installSignalHandler(SIGWINCH, noteResized);
}

bool takeScreenLost() {
  if (screenLost == 0) return false;
  screenLost = 0;
  return true;
}

bool screenLostPending() { return screenLost != 0; }

void holdModeOnResume(int fd, const termios* mode) {
  heldMode = nullptr;
  heldFd = fd;
  heldMode = mode;
}

}  // namespace decktag::terminal_signals
