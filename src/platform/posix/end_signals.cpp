#include "platform/posix/end_signals.h"

#include <algorithm>
#include <iterator>

namespace decktag::end_signals {

namespace {

// Signals whose default does not end the process: it stops, goes on or
// does nothing.
constexpr int kNotEnding[] = {SIGCHLD, SIGCONT, SIGURG,  SIGWINCH,
                              SIGSTOP, SIGTSTP, SIGTTIN, SIGTTOU};
// Signals that end the process by default but are left as they are:
// SIGKILL cannot be taken, and a closed pipe or a file grown too large
// is ignored, so that the write fails and is reported.
constexpr int kLeftAlone[] = {SIGKILL, SIGPIPE, SIGXFSZ};
constexpr int kFaults[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE,
                           SIGILL,  SIGTRAP, SIGSYS};

template <std::size_t N>
bool listed(const int (&list)[N], int signal) {
  return std::find(std::begin(list), std::end(list), signal) != std::end(list);
}

// Whether the system has a signal of this number that a program may
// take: it refuses the ones it keeps for its own threads.
bool takeable(int signal) {
  struct sigaction current {};
  if (::sigaction(signal, nullptr, &current) != 0) return false;
  return ::sigaction(signal, &current, nullptr) == 0;
}

std::vector<int> findBreakSignals() {
  std::vector<int> found;
  for (int signal = 1; signal <= SIGRTMAX; ++signal) {
    if (listed(kNotEnding, signal) || listed(kLeftAlone, signal) ||
        listed(kFaults, signal) || !takeable(signal)) {
      continue;
    }
    found.push_back(signal);
  }
  return found;
}

}  // namespace

const std::vector<int>& breakSignals() {
  static const std::vector<int> table = findBreakSignals();
  return table;
}

const std::vector<int>& faultSignals() {
  static const std::vector<int> table(std::begin(kFaults), std::end(kFaults));
  return table;
}

sigset_t allEndSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : breakSignals()) sigaddset(&set, signal);
  for (int signal : faultSignals()) sigaddset(&set, signal);
  return set;
}

}  // namespace decktag::end_signals
