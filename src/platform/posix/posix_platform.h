#ifndef DECKTAG_PLATFORM_POSIX_POSIX_PLATFORM_H_
#define DECKTAG_PLATFORM_POSIX_POSIX_PLATFORM_H_

#include <memory>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "platform/posix/posix_break_request.h"
#include "platform/posix/posix_byte_output.h"
#include "platform/posix/posix_environment.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/posix_keyboard.h"
#include "platform/terminal/console_stack.h"

namespace decktag {

class ByteOutput;
class ScreenRenderer;

// Whether the console is drawn on a terminal rather than written as a
// plain stream: standard output must be a terminal that understands
// cursor movement.
bool drawsOnTerminal(bool standardOutputIsTerminal, const char* term);

// The line on standard error when the terminal refused the user's
// settings back with the errno `errorNumber`.
std::string terminalRestoreLine(int errorNumber);

// The machine the program runs on: standard output as the console,
// standard input as the keyboard, Ctrl-C as the break request, the
// process's arguments and environment, and the file system.
class PosixPlatform {
 public:
  // Holds each of descriptors 0 to 2 that the process was started
  // without with /dev/null, so that no deck can take its place; chooses
  // how the console is shown, ignores the signals that would otherwise
  // end the process on a closed pipe or a file grown too large (they
  // become write errors), installs the break request's handlers and, on
  // the user's terminal, turns echo off for the run.
  PosixPlatform(int argc, char** argv);
  // Finishes the console and puts the user's settings (echo) back; a
  // terminal that refuses them is said on standard error.
  ~PosixPlatform();
  PosixPlatform(const PosixPlatform&) = delete;
  PosixPlatform& operator=(const PosixPlatform&) = delete;

  Platform platform();
  ConsoleStack& consoleStack() { return console_; }

  // Writes `text` to standard output as it stands, before any
  // PosixPlatform exists: nothing of the console is set up for it.
  // Standard output is closed then. Empty when every byte was written
  // and the close went well, else what went wrong.
  static std::string writeStandardOutput(std::string_view text);

 private:
  // The terminal renderer on `out` when the console is drawn on the
  // terminal.
  std::unique_ptr<ScreenRenderer> terminalRenderer(ByteOutput& out) const;
  // While standard input and output are the user's terminal.
  void turnEchoOff();

  PosixByteOutput standardOutput_;
  PosixByteOutput standardError_;
  bool standardOutputIsTerminal_;
  ConsoleStack console_;
  PosixKeyboard keyboard_;
  PosixBreakRequest breakRequest_;
  PosixFileSystem files_;
  PosixEnvironment environment_;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_POSIX_POSIX_PLATFORM_H_
