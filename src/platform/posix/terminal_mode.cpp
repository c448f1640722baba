#include "platform/posix/terminal_mode.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <vector>

#include "platform/posix/end_signals.h"
#include "platform/posix/signal_handler.h"
#include "platform/posix/terminal_control.h"
#include "platform/posix/terminal_signals.h"

namespace decktag::terminal_mode {

namespace {

// The handlers read these; they only call what a handler may call. The
// held settings alternate between two places, so that a handler never
// sees a half-copied one.
volatile std::sig_atomic_t modeFd = -1;
termios user;
termios held[2];
const termios* volatile current = nullptr;
int nextPlace = 0;
const TerminalControl* control = &systemTerminalControl();

// A terminal that is not the process's controlling one has no
// foreground: the process may always set it.
bool inForeground(int fd) {
  const pid_t group = ::tcgetpgrp(fd);
  return group < 0 || group == ::getpgrp();
}

// Sets `mode` where the process may set it; false only when the
// terminal refused it.
bool setMode(const termios* mode) {
  if (modeFd < 0 || mode == nullptr || !inForeground(modeFd)) return true;
  while (::tcsetattr(modeFd, TCSANOW, mode) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// A fault ends the process with the user's settings put back; should
// the terminal refuse them, the user is told as at any other end, but
// only with what a handler may write: the cause would need strerror.
void putBackBeforeTheEnd() {
  constexpr char kRefused[] =
      "decktag: cannot put the terminal's settings back (echo may stay "
      "off: 'stty sane' turns it on)\n";
  if (!setMode(&user)) {
    (void)!::write(STDERR_FILENO, kRefused, sizeof kRefused - 1);
  }
}

extern "C" void restoreAndEnd(int signal) {
  putBackBeforeTheEnd();
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

extern "C" void restoreAndStop(int) {
  const int savedErrno = errno;
  setMode(&user);
  ::signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  ::raise(SIGTSTP);
  // Going on again after the stop: the held settings are set again, and
  // the interrupted call has the screen drawn again.
  installSignalHandler(SIGTSTP, restoreAndStop);
  setMode(current);
  errno = savedErrno;
}

// The handlers of a hold, and the ones before them.
class HoldSignals {
 public:
  void install() {
    if (installed_) return;
    installed_ = true;
    const std::vector<int>& faults = end_signals::faultSignals();
    before_.resize(faults.size());
    for (std::size_t i = 0; i < faults.size(); ++i) {
      installSignalHandler(faults[i], restoreAndEnd, &before_[i]);
    }
    installSignalHandler(SIGTSTP, restoreAndStop, &stopBefore_);
  }
  void putBack() {
    if (!installed_) return;
    installed_ = false;
    ::sigaction(SIGTSTP, &stopBefore_, nullptr);
    const std::vector<int>& faults = end_signals::faultSignals();
    for (std::size_t i = 0; i < faults.size(); ++i) {
      ::sigaction(faults[i], &before_[i], nullptr);
    }
  }

 private:
  bool installed_ = false;
  std::vector<struct sigaction> before_;
  struct sigaction stopBefore_ {};
};

HoldSignals holdSignals;

// In the background the terminal is the shell's, which has its own
// settings in place: they are not touched, and the process is not
// stopped for trying.
int setAtTheEnd(int fd, const termios& mode) {
  if (!inForeground(fd)) return 0;
  int failure = control->set(fd, mode);
  while (failure == EINTR) failure = control->set(fd, mode);
  return failure;
}

}  // namespace

bool takeUserMode(int fd) {
  if (modeFd >= 0) return true;
  if (!inForeground(fd) || ::tcgetattr(fd, &user) != 0) return false;
  modeFd = fd;
  return true;
}

const termios& userMode() { return user; }

const termios& heldMode() { return current ? *current : user; }

bool hold(const termios& mode) {
  if (modeFd < 0) return false;
  holdSignals.install();
  termios& place = held[nextPlace];
  nextPlace = 1 - nextPlace;
  place = mode;
  if (control->set(modeFd, place) != 0) return false;
  current = &place;
  terminal_signals::holdModeOnResume(modeFd, &place);
  return true;
}

int restoreUserMode() {
  if (modeFd < 0) return 0;
  // Going on after a stop from here on finds the user's settings.
  terminal_signals::holdModeOnResume(-1, nullptr);
  current = nullptr;
  if (const int failure = setAtTheEnd(modeFd, user); failure != 0) {
    return failure;
  }
  holdSignals.putBack();
  modeFd = -1;
  return 0;
}

void useControl(const TerminalControl* replacement) {
  control = replacement ? replacement : &systemTerminalControl();
}

}  // namespace decktag::terminal_mode
