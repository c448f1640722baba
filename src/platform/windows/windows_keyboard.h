#ifndef DECKTAG_PLATFORM_WINDOWS_WINDOWS_KEYBOARD_H_
#define DECKTAG_PLATFORM_WINDOWS_WINDOWS_KEYBOARD_H_

#include "platform/keyboard.h"

namespace decktag {

// The keyboard of the console, read from standard input.
class WindowsKeyboard : public Keyboard {
 public:
  // Standard input and standard output of the process.
  WindowsKeyboard();
  WindowsKeyboard(void* input, void* output) : input_(input), output_(output) {}

  // Standard input and standard output are both the console.
  bool interactive() const override;
  // This and waitForKey end the break handler's cancelling of the run's
  // reads (see WindowsBreakRequest): the run has acted on a break by
  // now, and the key prompt waits for its key whatever the handler does.
  void discardWaiting() override;
  // Waits for one key press with echo, line editing and Ctrl-C handling
  // switched off, so that any key ends the wait, Ctrl-C included. The
  // console's input mode is restored afterwards. Without a console,
  // one byte of standard input is read instead.
  void waitForKey() override;

 private:
  void* input_;
  void* output_;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_WINDOWS_WINDOWS_KEYBOARD_H_
