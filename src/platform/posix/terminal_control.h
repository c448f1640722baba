#ifndef DECKTAG_PLATFORM_POSIX_TERMINAL_CONTROL_H_
#define DECKTAG_PLATFORM_POSIX_TERMINAL_CONTROL_H_

#include <termios.h>

namespace decktag {

// The call that sets a terminal's settings. The program makes the
// system's; a test puts one in its place that fails as a terminal can
// refuse: a line hung up (EIO), a descriptor that is no terminal any
// more (ENOTTY), one that is busy (EAGAIN).
class TerminalControl {
 public:
  virtual ~TerminalControl() = default;
  // Sets `mode` on the terminal `fd` at once: 0, else the errno.
  virtual int set(int fd, const termios& mode) const = 0;
};

// The system's call, tcsetattr(3).
const TerminalControl& systemTerminalControl();

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_POSIX_TERMINAL_CONTROL_H_
