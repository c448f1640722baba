#ifndef DECKTAG_PLATFORM_POSIX_TERMINAL_SIGNALS_H_
#define DECKTAG_PLATFORM_POSIX_TERMINAL_SIGNALS_H_

struct termios;

// What happens to the terminal while decktag draws on it: the process is
// stopped and goes on again (Ctrl-Z, then fg), during which the shell
// writes over the screen, or the terminal is resized. Either one means
// that the whole screen must be drawn again.
namespace decktag::terminal_signals {

// Installs the handlers of SIGCONT and SIGWINCH. They do not restart
// interrupted calls, so that a wait for a key hears of them.
void watch();

// Whether the process went on after a stop, or the terminal was
// resized, since the last call.
bool takeScreenLost();

// The same, leaving the news for takeScreenLost().
bool screenLostPending();

// While `mode` is held, it is set again on the terminal `fd` whenever
// the process goes on after a stop; nullptr lets it go. The mode must
// stay in place while it is held.
void holdModeOnResume(int fd, const termios* mode);

}  // namespace decktag::terminal_signals

#endif  // DECKTAG_PLATFORM_POSIX_TERMINAL_SIGNALS_H_
