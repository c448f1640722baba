#ifndef DECKTAG_PLATFORM_WINDOWS_WINDOWS_SYSTEM_PLATFORM_H_
#define DECKTAG_PLATFORM_WINDOWS_WINDOWS_SYSTEM_PLATFORM_H_

#include <memory>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/console_report_stream.h"
#include "platform/platform.h"
#include "platform/terminal/buffered_output.h"
#include "platform/windows/console_break_request.h"
#include "platform/windows/console_keyboard.h"
#include "platform/windows/handle_byte_output.h"
#include "platform/windows/windows_environment.h"
#include "platform/windows/windows_file_system.h"

namespace decktag {

class ConsoleCells;
class ConsoleSink;
class WindowsConsoleRenderer;

// The Windows machine the program runs on: standard output as the
// console, drawn into the console's cells when it is one and written
// as a plain stream otherwise; the console's keyboard; Ctrl-C and
// Ctrl-Break as the break request; the raw command line and the
// environment; and the file system.
class WindowsSystemPlatform {
 public:
  // The arguments are not used: the command tail is taken from the
  // process's raw command line.
  WindowsSystemPlatform(int argc, char** argv);
  ~WindowsSystemPlatform();
  WindowsSystemPlatform(const WindowsSystemPlatform&) = delete;
  WindowsSystemPlatform& operator=(const WindowsSystemPlatform&) = delete;

  Platform platform();

  // Brings everything shown to the user, just before the process exits.
  // On a console the last screen stays visible and the cursor is left
  // below it.
  void finish();

  // Writes `text` to standard output as it stands, before any
  // WindowsSystemPlatform exists: nothing of the console is set up for
  // it. Standard output is closed then. Empty when every byte was
  // written and the close went well, else what went wrong.
  static std::string writeStandardOutput(std::string_view text);

  // Writes `line` and a line feed to standard error, unless standard
  // output is the console: there the screen says what the line would.
  // Nothing for an empty line. The bytes are those of every other
  // system, so that a script reads the same line everywhere.
  void tellOnStandardError(std::string_view line);

 private:
  HandleByteOutput standardOutput_;
  bool standardOutputIsConsole_;
  BufferedOutput plainOutput_;
  std::unique_ptr<ConsoleCells> cells_;
  WindowsConsoleRenderer* renderer_ = nullptr;
  std::unique_ptr<ConsoleSink> sink_;
  Console console_;
  ConsoleReportStream report_;
  ConsoleKeyboard keyboard_;
  ConsoleBreakRequest breakRequest_;
  WindowsFileSystem files_;
  WindowsEnvironment environment_;
  bool finished_ = false;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_WINDOWS_WINDOWS_SYSTEM_PLATFORM_H_
