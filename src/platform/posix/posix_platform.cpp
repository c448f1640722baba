#include "platform/posix/posix_platform.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/posix/terminal_mode.h"
#include "platform/posix/terminal_signals.h"
#include "platform/terminal/terminal_renderer.h"

// POSIX declares environ in no header; glibc does only for _GNU_SOURCE.
extern char** environ;  // NOLINT(readability-redundant-declaration)

namespace decktag {

namespace {

TerminalSize standardOutputSize() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return TerminalSize{};
  return TerminalSize{size.ws_row, size.ws_col};
}

// A process started without descriptor 0, 1 or 2 would hand it to the
// first file it opens: the card deck or the output deck would take the
// place of the keyboard or the screen, and the screen's text would be
// written into the output deck. Each one missing is held by /dev/null.
void holdStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    int held = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (held >= 0 && held != fd) {
      ::dup2(held, fd);
      ::close(held);
    }
  }
}

// Runs before the console exists and before any file is opened, so that
// even the console's first write to a closed pipe cannot end the process.
int prepareProcess() {
  holdStandardDescriptors();
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
  return STDOUT_FILENO;
}

}  // namespace

std::string terminalRestoreLine(int errorNumber) {
  return std::string("decktag: cannot put the terminal's settings back: ") +
         std::strerror(errorNumber) +
         " (echo may stay off: 'stty sane' turns it on)";
}

bool drawsOnTerminal(bool standardOutputIsTerminal, const char* term) {
  return standardOutputIsTerminal && term && *term &&
         std::strcmp(term, "dumb") != 0;
}

PosixPlatform::PosixPlatform(int argc, char** argv)
    : standardOutput_(prepareProcess(), &breakRequest_),
      standardError_(STDERR_FILENO, &breakRequest_),
      standardOutputIsTerminal_(::isatty(STDOUT_FILENO) != 0),
      console_(standardOutput_, standardError_, standardOutputIsTerminal_,
               [this](ByteOutput& out) { return terminalRenderer(out); }),
      files_(PosixFileSystem::Names::kDeckNames,
             FileWaits(&breakRequest_, [this] { console_.console().flush(); })),
      environment_(argc, argv, environ) {
  // A key prompt interrupted by a resize or a stop shows its screen
  // again, as a deck that is waited for does before each wait.
  keyboard_.onInterrupted([this] { console_.console().flush(); });
  turnEchoOff();
}

PosixPlatform::~PosixPlatform() {
  console_.finish();
  // Echo left off hides whatever the user types next, at the shell as
  // well: a terminal that refuses the user's settings back is said.
  if (const int failure = terminal_mode::restoreUserMode(); failure != 0) {
    console_.tellAlwaysOnStandardError(terminalRestoreLine(failure));
  }
}

Platform PosixPlatform::platform() {
  return Platform{
      console_.console(), console_.report(), keyboard_, breakRequest_, files_,
      environment_,       console_};
}

std::unique_ptr<ScreenRenderer> PosixPlatform::terminalRenderer(
    ByteOutput& out) const {
  if (!drawsOnTerminal(standardOutputIsTerminal_, std::getenv("TERM"))) {
    return nullptr;
  }
  // After Ctrl-Z and fg, or a resize, the screen is drawn anew.
  terminal_signals::watch();
  return std::make_unique<TerminalRenderer>(out, standardOutputSize,
                                            FramePacing::monotonicNow,
                                            terminal_signals::takeScreenLost);
}

namespace {

// Writes every byte of `text` to `fd`, carrying on after partial and
// interrupted writes; false, with errno set, when a write fails.
bool writeWhole(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written == 0) errno = ENOSPC;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

std::string PosixPlatform::writeStandardOutput(std::string_view text) {
  // A file or pipe may tell of a lost write only at its close.
  if (!writeWhole(STDOUT_FILENO, text) ||
      (::close(STDOUT_FILENO) != 0 && errno != EINTR)) {
    return std::strerror(errno);
  }
  return {};
}

// Keys typed during the run would be drawn by the terminal over the
// screen. Line editing stays, so that keys typed ahead wait for the
// shell as they are.
void PosixPlatform::turnEchoOff() {
  if (!keyboard_.interactive() || !terminal_mode::takeUserMode(STDIN_FILENO)) {
    return;
  }
  termios quiet = terminal_mode::userMode();
  quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
  terminal_mode::hold(quiet);
}

}  // namespace decktag
