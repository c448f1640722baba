#include "platform/posix/terminal_control.h"

#include <cerrno>

namespace decktag {

namespace {

class SystemTerminalControl final : public TerminalControl {
 public:
  int set(int fd, const termios& mode) const override {
    return ::tcsetattr(fd, TCSANOW, &mode) == 0 ? 0 : errno;
  }
};

}  // namespace

const TerminalControl& systemTerminalControl() {
  static const SystemTerminalControl control;
  return control;
}

}  // namespace decktag
