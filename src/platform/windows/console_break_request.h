#ifndef DECKTAG_PLATFORM_WINDOWS_CONSOLE_BREAK_REQUEST_H_
#define DECKTAG_PLATFORM_WINDOWS_CONSOLE_BREAK_REQUEST_H_

#include "platform/break_request.h"

namespace decktag {

// Ctrl-C and Ctrl-Break as the break request. The console's handler
// only notes the request; the run acts on it at its next step. Closing
// the console window, logging off and shutting down are left to the
// system's own handling.
class ConsoleBreakRequest : public BreakRequest {
 public:
  // Installs the process's console control handler.
  ConsoleBreakRequest();

  bool requested() const override;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_WINDOWS_CONSOLE_BREAK_REQUEST_H_
