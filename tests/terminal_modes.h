#ifndef DECKTAG_TESTS_TERMINAL_MODES_H_
#define DECKTAG_TESTS_TERMINAL_MODES_H_

#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <ostream>
#include <stdexcept>

namespace decktag::blackbox {

// The settings of a terminal that line editing, echo and the signal
// keys depend on.
struct TerminalModes {
  tcflag_t lflag, iflag, oflag, cflag;
  cc_t vmin, vtime;
  friend bool operator==(const TerminalModes&, const TerminalModes&) = default;
  friend std::ostream& operator<<(std::ostream& out, const TerminalModes& m) {
    return out << std::hex << "lflag " << m.lflag << " iflag " << m.iflag
               << " oflag " << m.oflag << " cflag " << m.cflag << std::dec
               << " VMIN " << int{m.vmin} << " VTIME " << int{m.vtime};
  }
};

inline TerminalModes modesOf(const termios& t) {
  return {t.c_lflag, t.c_iflag,    t.c_oflag,
          t.c_cflag, t.c_cc[VMIN], t.c_cc[VTIME]};
}

// The settings a new pseudo-terminal starts with, as every session's
// does: read from one of its own, since the session's program may have
// changed its own terminal by the time the test looks.
inline TerminalModes freshTerminalModes() {
  int master = -1;
  int slave = -1;
  termios modes{};
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0 ||
      tcgetattr(slave, &modes) != 0) {
    throw std::runtime_error("no pseudo-terminal to look at");
  }
  close(master);
  close(slave);
  return modesOf(modes);
}

}  // namespace decktag::blackbox

#endif  // DECKTAG_TESTS_TERMINAL_MODES_H_
