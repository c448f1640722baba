#ifndef DECKTAG_PLATFORM_POSIX_SIGNAL_BREAK_REQUEST_H_
#define DECKTAG_PLATFORM_POSIX_SIGNAL_BREAK_REQUEST_H_

#include "platform/break_request.h"

namespace decktag {

// Ctrl-C as the break request. The interrupt signal only notes the
// request; the run acts on it at its next step. Interrupted reads and
// writes are restarted, so a file operation never fails because of it.
class SignalBreakRequest : public BreakRequest {
 public:
  // Installs the process's handler of the interrupt signal.
  SignalBreakRequest();

  bool requested() const override;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_POSIX_SIGNAL_BREAK_REQUEST_H_
