#ifndef DECKTAG_PLATFORM_POSIX_SIGNAL_HANDLER_H_
#define DECKTAG_PLATFORM_POSIX_SIGNAL_HANDLER_H_

#include <signal.h>

namespace decktag {

// Installs `handler` for `signal`. Interrupted calls are not restarted,
// so that a call that waits hears of the signal. The action before is
// kept in `before` when one is given.
inline void installSignalHandler(int signal, void (*handler)(int),
                                 struct sigaction* before = nullptr) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  ::sigaction(signal, &action, before);
}

// The same for a handler that is told where the signal came from.
inline void installSignalHandler(int signal,
                                 void (*handler)(int, siginfo_t*, void*),
                                 struct sigaction* before = nullptr) {
  struct sigaction action {};
  action.sa_sigaction = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO;
  ::sigaction(signal, &action, before);
}

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_POSIX_SIGNAL_HANDLER_H_
