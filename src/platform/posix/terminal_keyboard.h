#ifndef DECKTAG_PLATFORM_POSIX_TERMINAL_KEYBOARD_H_
#define DECKTAG_PLATFORM_POSIX_TERMINAL_KEYBOARD_H_

#include "platform/keyboard.h"

namespace decktag {

// The keyboard of the user's terminal, read from standard input.
class TerminalKeyboard : public Keyboard {
 public:
  explicit TerminalKeyboard(int inputFd = 0, int outputFd = 1)
      : inputFd_(inputFd), outputFd_(outputFd) {}

  bool interactive() const override;
  void discardWaiting() override;
  // Reads one byte with the terminal's echo, line editing and signal
  // keys switched off, so that any key ends the wait, Ctrl-C included.
  // The terminal's settings are restored afterwards.
  void waitForKey() override;

 private:
  int inputFd_;
  int outputFd_;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_POSIX_TERMINAL_KEYBOARD_H_
