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
// interrupt it, so the first one also starts a timer whose signal
// interrupts, every tenth of a second from then on, whatever call waits.
// A wait that is to go on after a break (the key prompt) goes round
// again when only the timer interrupted it. That timer's SIGALRM is told
// apart from one sent by another program, which is a break like the
// others.
class PosixBreakRequest : public BreakRequest {
 public:
  // Installs the process's handlers.
  PosixBreakRequest();
  // Stops the timer; what has been noted stays.
  ~PosixBreakRequest() override;

  bool requested() const override;
  int exitStatus() const override;
  bool fromKeyboard() const override;

  // How many end signals have come so far: a wait that began at one
  // count is over once it changes.
  static int endSignalsSoFar();
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_POSIX_POSIX_BREAK_REQUEST_H_
