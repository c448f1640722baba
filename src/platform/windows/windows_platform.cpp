#include "platform/windows/windows_platform.h"

#include <windows.h>

#include <string>

#include "platform/windows/windows_console_cells.h"
#include "platform/windows/windows_console_renderer.h"

namespace decktag {

namespace {

// Whether standard output is a console: a file, a pipe or NUL is not,
// whatever the C run-time library would say about NUL.
bool standardOutputIsConsole() {
  DWORD mode;
  return ::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

}  // namespace

WindowsPlatform::WindowsPlatform(int, char**)
    : standardOutput_(::GetStdHandle(STD_OUTPUT_HANDLE)),
      standardError_(::GetStdHandle(STD_ERROR_HANDLE)),
      standardOutputIsConsole_(standardOutputIsConsole()),
      console_(standardOutput_, standardError_, standardOutputIsConsole_,
               [this](ByteOutput&) { return consoleRenderer(); }),
      files_(
          FileWaits(&breakRequest_, [this] { console_.console().flush(); })) {}

// The console is finished while the break request still holds Ctrl-C.
WindowsPlatform::~WindowsPlatform() { console_.finish(); }

Platform WindowsPlatform::platform() {
  return Platform{
      console_.console(), console_.report(), keyboard_, breakRequest_, files_,
      environment_,       console_};
}

std::unique_ptr<ScreenRenderer> WindowsPlatform::consoleRenderer() {
  if (!standardOutputIsConsole_) return nullptr;
  cells_ =
      std::make_unique<WindowsConsoleCells>(::GetStdHandle(STD_OUTPUT_HANDLE));
  return std::make_unique<WindowsConsoleRenderer>(*cells_,
                                                  FramePacing::monotonicNow);
}

std::string WindowsPlatform::writeStandardOutput(std::string_view text) {
  // A write to a full disk fails at once; nothing is held back for the
  // close to lose.
  if (WindowsByteOutput(::GetStdHandle(STD_OUTPUT_HANDLE)).writeAll(text) !=
      0) {
    return "Windows error " + std::to_string(::GetLastError());
  }
  return {};
}

}  // namespace decktag
