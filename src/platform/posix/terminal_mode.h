#ifndef DECKTAG_PLATFORM_POSIX_TERMINAL_MODE_H_
#define DECKTAG_PLATFORM_POSIX_TERMINAL_MODE_H_

#include <termios.h>

namespace decktag {
class TerminalControl;
}  // namespace decktag

// The settings of the user's terminal while decktag changes them: echo
// off for the run, everything off for the key prompt. Whatever ends the
// process finds the user's settings put back: the run's own end does it
// here, a fault and a stop do it in their handlers, and a stopped
// process that goes on again in the foreground gets the held settings
// back. Only the terminal's foreground process changes its settings; a
// run in the background leaves them alone.
namespace decktag::terminal_mode {

// Takes the settings of the terminal `fd` as the user's, to be put back
// at every end, unless they were taken already. False when `fd` is no
// terminal or the process is not in its foreground.
bool takeUserMode(int fd);

// The user's settings as taken; only after takeUserMode succeeded.
const termios& userMode();

// The settings now held: the user's until hold() is called.
const termios& heldMode();

// Sets `mode` on the terminal and holds it until the next hold() or
// restoreUserMode(). False when the terminal refused it.
bool hold(const termios& mode);

// Puts the user's settings back and stops holding any; the handlers
// installed for the hold are put back as they were. 0 then, and in the
// background, where the settings are the shell's. A terminal that
// refuses them gives the errno, and the hold goes on as it was, so
// that a later call tries again and a fault still puts them back: the
// user must hear of echo left off.
int restoreUserMode();

// The call that sets the terminal outside the signal handlers: the
// system's, or `replacement` in a test that fails it. Nullptr gives
// the system's back.
void useControl(const TerminalControl* replacement);

}  // namespace decktag::terminal_mode

#endif  // DECKTAG_PLATFORM_POSIX_TERMINAL_MODE_H_
