#include "platform/posix/posix_break_request.h"

#include <signal.h>
#include <time.h>

#include <cerrno>
#include <csignal>

#include "platform/posix/end_signals.h"
#include "platform/posix/signal_handler.h"

namespace decktag {

namespace {

// How often, once an end signal has come, whatever call waits is
// interrupted.
constexpr long kWakeUpNanoseconds = 100L * 1000 * 1000;

volatile std::sig_atomic_t firstEndSignal = 0;
volatile std::sig_atomic_t endSignals = 0;
timer_t wakeUpTimer;
volatile std::sig_atomic_t haveWakeUpTimer = 0;

// The wake-ups go on until the process ends: a call that begins however
// long after the signal, because the process was held up just between
// its look at the break and the call, is still interrupted.
void startWakeUps() {
  if (haveWakeUpTimer) {
    itimerspec repeating{};
    repeating.it_value.tv_nsec = kWakeUpNanoseconds;
    repeating.it_interval.tv_nsec = kWakeUpNanoseconds;
    ::timer_settime(wakeUpTimer, 0, &repeating, nullptr);
  }
}

void stopWakeUps() {
  if (haveWakeUpTimer) {
    itimerspec none{};
    ::timer_settime(wakeUpTimer, 0, &none, nullptr);
  }
}

extern "C" void noteEndSignal(int signal, siginfo_t* info, void*) {
  // A wake-up's only work is to interrupt the call under way.
  if (signal == SIGALRM && info != nullptr && info->si_code == SI_TIMER) {
    return;
  }
  const int savedErrno = errno;
  if (firstEndSignal == 0) firstEndSignal = signal;
  endSignals = endSignals + 1;
  startWakeUps();
  errno = savedErrno;
}

}  // namespace

PosixBreakRequest::PosixBreakRequest() {
  if (!haveWakeUpTimer) {
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGALRM;
    if (::timer_create(CLOCK_MONOTONIC, &event, &wakeUpTimer) == 0) {
      haveWakeUpTimer = 1;
    }
  }
  for (int signal : end_signals::breakSignals()) {
    installSignalHandler(signal, noteEndSignal);
  }
}

PosixBreakRequest::~PosixBreakRequest() { stopWakeUps(); }

bool PosixBreakRequest::requested() const { return firstEndSignal != 0; }

int PosixBreakRequest::exitStatus() const {
  return firstEndSignal == SIGINT ? kKeyboardStatus : 128 + firstEndSignal;
}

bool PosixBreakRequest::fromKeyboard() const {
  return firstEndSignal == SIGINT;
}

int PosixBreakRequest::endSignalsSoFar() { return endSignals; }

}  // namespace decktag
