#ifndef DECKTAG_PLATFORM_WINDOWS_WINDOWS_BREAK_REQUEST_H_
#define DECKTAG_PLATFORM_WINDOWS_WINDOWS_BREAK_REQUEST_H_

#include "platform/break_request.h"

namespace decktag {

// The console's control events as the break request: Ctrl-C and
// Ctrl-Break from the keyboard, ending the process with 130; closing
// the console window (129), logging off and shutting down (143), with
// nobody left to answer the key prompt. Only the first event counts.
//
// The console's handler runs on a thread the system starts. It notes
// the request and cancels a read the run's thread is waiting in (a pipe
// with nothing to give yet), so that the run acts on the break at once;
// it goes on cancelling for a short while, until the run turns to the
// keyboard, whose key prompt must wait for a key.
// The system ends the process as soon as the handler returns from
// closing, logging off or shutting down, so there the handler waits,
// as long as the system allows, until the run has closed its decks and
// this request is destroyed.
class WindowsBreakRequest : public BreakRequest {
 public:
  static constexpr int kClosedStatus = 129;
  static constexpr int kEndedStatus = 143;

  // Installs the process's console control handler. The thread that
  // makes the break request is the run's.
  WindowsBreakRequest();
  // Lets a waiting handler return: the run is over.
  ~WindowsBreakRequest() override;
  WindowsBreakRequest(const WindowsBreakRequest&) = delete;
  WindowsBreakRequest& operator=(const WindowsBreakRequest&) = delete;

  bool requested() const override;
  int exitStatus() const override;
  bool fromKeyboard() const override;

  // The console's control events, by the numbers the system gives them.
  enum ControlEvent : unsigned long {
    kCtrlCEvent = 0,
    kCtrlBreakEvent = 1,
    kCloseEvent = 2,
    kLogoffEvent = 5,
    kShutdownEvent = 6,
  };

  // No read of the run's thread is cancelled from now on, not even one
  // a break handler that runs already was about to cancel: the run has
  // acted on the break and reads the keyboard next. Until the next
  // WindowsBreakRequest is made.
  static void endCancelling();

  // The handler the system calls on its own thread with a control
  // event; nonzero when the event was taken.
  static int handleControlEvent(unsigned long event);
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_WINDOWS_WINDOWS_BREAK_REQUEST_H_
