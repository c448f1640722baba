#ifndef DECKTAG_PLATFORM_WINDOWS_CONSOLE_BREAK_REQUEST_H_
#define DECKTAG_PLATFORM_WINDOWS_CONSOLE_BREAK_REQUEST_H_

#include "platform/break_request.h"

namespace decktag {

// Ctrl-C and Ctrl-Break as the break request, both from the keyboard
// and both ending the process with 130. The console's handler only
// notes the request, and cancels a read the run's thread is waiting in
// (a pipe with nothing to give yet), so that the run acts on the break
// at once. Closing the console window, logging off and shutting down
// are left to the system's own handling.
class ConsoleBreakRequest : public BreakRequest {
 public:
  // Installs the process's console control handler. The thread that
  // makes the break request is the run's.
  ConsoleBreakRequest();

  bool requested() const override;
  int exitStatus() const override { return kKeyboardStatus; }
  bool fromKeyboard() const override { return true; }
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_WINDOWS_CONSOLE_BREAK_REQUEST_H_
