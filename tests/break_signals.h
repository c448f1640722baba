#ifndef DECKTAG_TESTS_BREAK_SIGNALS_H_
#define DECKTAG_TESTS_BREAK_SIGNALS_H_

#include <signal.h>

#include <vector>

namespace decktag::blackbox {

// The signals whose default action ends a process, as signal(7) lists
// them, without SIGKILL, the faults (SIGABRT, SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGTRAP, SIGSYS) and the two the programs take as write
// errors (SIGPIPE, SIGXFSZ); then every real-time signal. decktag takes
// each one as a break.
inline std::vector<int> breakSignals() {
  std::vector<int> signals = {SIGHUP,  SIGINT,    SIGQUIT, SIGUSR1, SIGUSR2,
                              SIGALRM, SIGTERM,   SIGXCPU, SIGPROF, SIGVTALRM,
                              SIGIO,   SIGSTKFLT, SIGPWR};
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
    signals.push_back(signal);
  }
  return signals;
}

}  // namespace decktag::blackbox

#endif  // DECKTAG_TESTS_BREAK_SIGNALS_H_
