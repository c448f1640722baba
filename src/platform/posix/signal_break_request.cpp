/*
 * Turns SIGINT into a process-wide flag for the run to poll: the constructor installs a handler
 * that only sets it, and nothing here clears it.
 */
#include "platform/posix/signal_break_request.h"

#include <signal.h>

#include <csignal>

namespace decktag {

namespace {

volatile std::sig_atomic_t breakNoted = 0;

extern "C" void noteBreak(int) { breakNoted = 1; }

}  // namespace

SignalBreakRequest::SignalBreakRequest() {
  struct sigaction action {};
  action.sa_handler = noteBreak;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
}

bool SignalBreakRequest::requested() const { return breakNoted != 0; }

}  // namespace decktag
