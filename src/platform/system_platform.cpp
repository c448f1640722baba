/*
 * Sets up the console on the process's standard output and hands it out, with the keyboard, files
 * and environment, as one Platform. The constructor picks the sink once: a renderer where the
 * terminal can be drawn on, else a plain stream through the buffer. Output still held back goes
 * out in finish, which the destructor also calls.
 */
#include "platform/system_platform.h"

#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "platform/plain_stream_sink.h"
#include "platform/terminal_renderer.h"

extern char** environ;

namespace decktag {

namespace {

TerminalSize standardOutputSize() {
  winsize size{};
  // Standard output that is no terminal, such as a pipe, has no window size and gets the default
  // one.
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return TerminalSize{};
  return TerminalSize{size.ws_row, size.ws_col};
}

std::chrono::milliseconds monotonicNow() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}

// Runs before the console exists, so that even its first write to a
// closed pipe cannot end the process.
int ignoreFatalWriteSignals() {
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
  // Returned so that the call can stand in the initializer of standardOutput_.
  return STDOUT_FILENO;
}

}  // namespace

bool drawsOnTerminal(bool standardOutputIsTerminal, const char* term) {
  return standardOutputIsTerminal && term && *term &&
         std::strcmp(term, "dumb") != 0;
}

SystemPlatform::SystemPlatform(int argc, char** argv)
    : standardOutput_(ignoreFatalWriteSignals()),
      plainOutput_(standardOutput_),
      sink_([this]() -> std::unique_ptr<ConsoleSink> {
        if (drawsOnTerminal(::isatty(STDOUT_FILENO), std::getenv("TERM"))) {
          auto renderer = std::make_unique<TerminalRenderer>(
              standardOutput_, standardOutputSize, monotonicNow);
          // The sink owns the renderer; this plain pointer is kept because finish needs the
          // renderer's own type.
          renderer_ = renderer.get();
          return renderer;
        }
        return std::make_unique<PlainStreamSink>(plainOutput_);
      }()),
      console_(sink_.get()),
      report_(console_),
      environment_(argc, argv, environ) {}

SystemPlatform::~SystemPlatform() { finish(); }

Platform SystemPlatform::platform() {
  return Platform{console_,      report_, keyboard_,
                  breakRequest_, files_,  environment_};
}

void SystemPlatform::finish() {
  if (finished_) return;
  // Set before the work, so that the destructor does nothing after an explicit call.
  finished_ = true;
  console_.flush();
  if (renderer_) renderer_->finish(console_.screen());
  plainOutput_.flush();
}

}  // namespace decktag
