#include "platform/posix/posix_break_request.h"

#include <signal.h>
#include <time.h>

#include <csignal>

#include "platform/posix/end_signals.h"
#include "platform/posix/signal_handler.h"

namespace decktag {

namespace {

constexpr long kWakeUpNanoseconds = 100L * 1000 * 1000;

volatile std::sig_atomic_t firstEndSignal = 0;
volatile std::sig_atomic_t endSignals = 0;
timer_t wakeUpTimer;
volatile std::sig_atomic_t haveWakeUpTimer = 0;

void setWakeUp() {
  if (haveWakeUpTimer) {
    itimerspec once{};
    once.it_value.tv_nsec = kWakeUpNanoseconds;
    ::timer_settime(wakeUpTimer, 0, &once, nullptr);
  }
}

extern "C" void noteEndSignal(int signal, siginfo_t* info, void*) {
  // The wake-up's only work is to interrupt the call under way.
  if (signal == SIGALRM && info != nullptr && info->si_code == SI_TIMER) {
    return;
  }
  if (firstEndSignal == 0) firstEndSignal = signal;
  endSignals = endSignals + 1;
  setWakeUp();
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

bool PosixBreakRequest::requested() const { return firstEndSignal != 0; }

int PosixBreakRequest::exitStatus() const {
  return firstEndSignal == SIGINT ? kKeyboardStatus : 128 + firstEndSignal;
}

bool PosixBreakRequest::fromKeyboard() const {
  return firstEndSignal == SIGINT;
}

int PosixBreakRequest::endSignalsSoFar() { return endSignals; }

void PosixBreakRequest::interruptSoon() { setWakeUp(); }

}  // namespace decktag
