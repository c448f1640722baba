#ifndef DECKTAG_PLATFORM_WINDOWS_WINDOWS_PLATFORM_H_
#define DECKTAG_PLATFORM_WINDOWS_WINDOWS_PLATFORM_H_

#include <memory>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "platform/terminal/console_stack.h"
#include "platform/windows/windows_break_request.h"
#include "platform/windows/windows_byte_output.h"
#include "platform/windows/windows_environment.h"
#include "platform/windows/windows_file_system.h"
#include "platform/windows/windows_keyboard.h"

namespace decktag {

class ConsoleCells;
class ScreenRenderer;

// The Windows machine the program runs on: standard output as the
// console, drawn into the console's cells when it is one and written
// as a plain stream otherwise; the console's keyboard; Ctrl-C and
// Ctrl-Break as the break request; the raw command line and the
// environment; and the file system.
class WindowsPlatform {
 public:
  // The arguments are not used: the command tail is taken from the
  // process's raw command line.
  WindowsPlatform(int argc, char** argv);
  ~WindowsPlatform();

  Platform platform();
  ConsoleStack& consoleStack() { return console_; }

  // Writes `text` to standard output as it stands, before any
  // WindowsPlatform exists: nothing of the console is set up for
  // it. Standard output is closed then. Empty when every byte was
  // written and the close went well, else what went wrong.
  static std::string writeStandardOutput(std::string_view text);

 private:
  // The renderer that draws into the console's cells when standard
  // output is a console.
  std::unique_ptr<ScreenRenderer> consoleRenderer();

  WindowsByteOutput standardOutput_;
  WindowsByteOutput standardError_;
  bool standardOutputIsConsole_;
  std::unique_ptr<ConsoleCells> cells_;
  ConsoleStack console_;
  WindowsKeyboard keyboard_;
  WindowsBreakRequest breakRequest_;
  WindowsFileSystem files_;
  WindowsEnvironment environment_;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_WINDOWS_WINDOWS_PLATFORM_H_
