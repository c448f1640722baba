#include "platform/posix/terminal_keyboard.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/posix/signal_break_request.h"
#include "platform/posix/signal_handler.h"
#include "platform/posix/terminal_signals.h"

namespace decktag {

namespace {

// While the key prompt waits, the terminal is in the mode set here. The
// handlers below put the user's mode back whatever ends or stops the
// process meanwhile; they only call what a handler may call.
int modeFd = -1;
termios userMode;
termios keyMode;

// Signals whose default ends the process, and which the break request
// does not take: a fault, an abort, or a signal nobody expects here.
constexpr int kEndingSignals[] = {SIGABRT, SIGSEGV, SIGBUS,    SIGFPE,
                                  SIGILL,  SIGSYS,  SIGTRAP,   SIGUSR1,
                                  SIGUSR2, SIGPROF, SIGVTALRM, SIGIO};
constexpr int kEndingSignalCount =
    static_cast<int>(sizeof kEndingSignals / sizeof kEndingSignals[0]);

extern "C" void restoreAndEnd(int signal) {
  ::tcsetattr(modeFd, TCSANOW, &userMode);
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

extern "C" void restoreAndStop(int) {
  const int savedErrno = errno;
  ::tcsetattr(modeFd, TCSANOW, &userMode);
  ::signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  ::raise(SIGTSTP);
  // Going on again after the stop: the prompt's mode is set again, and
  // the interrupted read has the screen drawn again.
  installSignalHandler(SIGTSTP, restoreAndStop);
  ::tcsetattr(modeFd, TCSANOW, &keyMode);
  errno = savedErrno;
}

// Installs the handlers for the time of the prompt and puts the ones
// before back afterwards.
class PromptSignals {
 public:
  PromptSignals() {
    for (int i = 0; i < kEndingSignalCount; ++i) {
      installSignalHandler(kEndingSignals[i], restoreAndEnd, &ending_[i]);
    }
    installSignalHandler(SIGTSTP, restoreAndStop, &stop_);
  }
  ~PromptSignals() {
    ::sigaction(SIGTSTP, &stop_, nullptr);
    for (int i = 0; i < kEndingSignalCount; ++i) {
      ::sigaction(kEndingSignals[i], &ending_[i], nullptr);
    }
  }
  PromptSignals(const PromptSignals&) = delete;
  PromptSignals& operator=(const PromptSignals&) = delete;

 private:
  struct sigaction ending_[kEndingSignalCount];
  struct sigaction stop_;
};

void restoreUserMode(int fd) {
  while (::tcsetattr(fd, TCSANOW, &userMode) != 0 && errno == EINTR) {
  }
}

}  // namespace

bool TerminalKeyboard::interactive() const {
  return ::isatty(inputFd_) && ::isatty(outputFd_);
}

void TerminalKeyboard::discardWaiting() { ::tcflush(inputFd_, TCIFLUSH); }

void TerminalKeyboard::readOneKey() {
  const int endSignals = SignalBreakRequest::endSignalsSoFar();
  char key;
  while (::read(inputFd_, &key, 1) < 0 && errno == EINTR) {
    if (SignalBreakRequest::endSignalsSoFar() != endSignals) return;
    if (redraw_) redraw_();
  }
}

void TerminalKeyboard::waitForKey() {
  termios saved;
  if (::tcgetattr(inputFd_, &saved) != 0) {
    readOneKey();
    return;
  }
  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | ISIG | IEXTEN);
  // Without flow control Ctrl-S and Ctrl-Q are keys like any other.
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  modeFd = inputFd_;
  userMode = saved;
  keyMode = raw;
  {
    PromptSignals signals;
    if (::tcsetattr(inputFd_, TCSANOW, &raw) == 0) {
      terminal_signals::holdModeOnResume(inputFd_, &keyMode);
      readOneKey();
      terminal_signals::holdModeOnResume(-1, nullptr);
    }
    restoreUserMode(inputFd_);
  }
}

}  // namespace decktag
