#ifndef DECKTAG_PLATFORM_POSIX_POSIX_BREAK_REQUEST_H_
#define DECKTAG_PLATFORM_POSIX_POSIX_BREAK_REQUEST_H_

#include "platform/break_request.h"

namespace decktag {

// Every signal that would end the process and can be taken is a break
// request (end_signals::breakSignals): Ctrl-C (SIGINT), SIGTERM, SIGHUP,
// SIGQUIT, SIGUSR1, the real-time signals and the rest. A handler only
// notes the first one; the run acts on it at its next step and the
// process ends with 128 plus its number, so the decks are closed whole
// whatever the signal.
//
// The handlers do not restart interrupted calls: an open, a read or a
// write that waits returns, and is given up once a break is noted. A
// signal that comes between that look and the start of the call cannot
// interrupt it, so each one also sets a short one-shot timer whose
// signal interrupts whatever call has begun by then. That timer's
// SIGALRM is told apart from one sent by another program, which is a
// break like the others.
class PosixBreakRequest : public BreakRequest {
 public:
  // Installs the process's handlers.
  PosixBreakRequest();

  bool requested() const override;
  int exitStatus() const override;
  bool fromKeyboard() const override;

  // How many end signals have come so far: a wait that began at one
  // count is over once it changes.
  static int endSignalsSoFar();

  // Sets the one-shot timer again, so that a call begun now is
  // interrupted shortly if it waits.
  static void interruptSoon();
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_POSIX_POSIX_BREAK_REQUEST_H_
