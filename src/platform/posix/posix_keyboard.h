#ifndef DECKTAG_PLATFORM_POSIX_POSIX_KEYBOARD_H_
#define DECKTAG_PLATFORM_POSIX_POSIX_KEYBOARD_H_

#include <functional>
#include <utility>

#include "platform/keyboard.h"

namespace decktag {

// The keyboard of the user's terminal, read from standard input.
class PosixKeyboard : public Keyboard {
 public:
  explicit PosixKeyboard(int inputFd = 0, int outputFd = 1)
      : inputFd_(inputFd), outputFd_(outputFd) {}

  // Called when the wait for a key is interrupted because the process
  // was stopped and resumed, or the terminal was resized, so the screen
  // must be drawn again.
  void onInterrupted(std::function<void()> redraw) {
    redraw_ = std::move(redraw);
  }

  bool interactive() const override;
  void discardWaiting() override;
  // Reads one byte with the terminal's echo, line editing and signal
  // keys switched off, so that any key ends the wait, Ctrl-C and Ctrl-Z
  // included. An end signal (see PosixBreakRequest) ends the wait too,
  // and so does a terminal that has gone. Afterwards the terminal has
  // the settings it had before: the run's (echo off) when the run holds
  // it, else the user's. The user's are put back before the process
  // stops (SIGTSTP; the prompt's are set again when it goes on) or a
  // fault ends it (terminal_mode.h).
  void waitForKey() override;

 private:
  void readOneKey();

  int inputFd_;
  int outputFd_;
  std::function<void()> redraw_;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_POSIX_POSIX_KEYBOARD_H_
