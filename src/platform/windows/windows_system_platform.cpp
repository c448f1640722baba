/*
 * Joins the console, keyboard, break request, files and environment into one Platform. The
 * constructor chooses where console output goes: into the console's cells when standard output is
 * a console, else to a plain byte stream. The file system gets the break request and a flush of
 * the console for its waits, and finish() brings out what is still held back.
 */
#include "platform/windows/windows_system_platform.h"

#include <windows.h>

#include <chrono>
#include <string>

#include "platform/terminal/plain_stream_sink.h"
#include "platform/windows/win32_console_cells.h"
#include "platform/windows/windows_console_renderer.h"

namespace decktag {

namespace {

// A steady clock, so setting the system's time cannot make it jump or run backwards.
std::chrono::milliseconds monotonicNow() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}

// Whether standard output is a console: a file, a pipe or NUL is not,
// whatever the C run-time library would say about NUL.
bool standardOutputIsConsole() {
  DWORD mode;
  return ::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

}  // namespace

// Members are initialised in the order the class declares them. The function that makes sink_
// reads standardOutputIsConsole_ and plainOutput_ and sets cells_ and renderer_, so these must
// come before sink_.
WindowsSystemPlatform::WindowsSystemPlatform(int, char**)
    : standardOutput_(::GetStdHandle(STD_OUTPUT_HANDLE)),
      standardOutputIsConsole_(standardOutputIsConsole()),
      plainOutput_(standardOutput_),
      sink_([this]() -> std::unique_ptr<ConsoleSink> {
        if (standardOutputIsConsole_) {
          cells_ = std::make_unique<Win32ConsoleCells>(
              ::GetStdHandle(STD_OUTPUT_HANDLE));
          auto renderer =
              std::make_unique<WindowsConsoleRenderer>(*cells_, monotonicNow);
          // sink_ owns the renderer; this pointer only lets finish() reach it.
          renderer_ = renderer.get();
          return renderer;
        }
        return std::make_unique<PlainStreamSink>(
            plainOutput_, PlainStreamSink::Bytes::kUnchanged);
      }()),
      console_(sink_.get()),
      report_(console_),
      files_(FileWaits(&breakRequest_, [this] { console_.flush(); })) {}

WindowsSystemPlatform::~WindowsSystemPlatform() { finish(); }

Platform WindowsSystemPlatform::platform() {
  return Platform{console_,      report_, keyboard_,
                  breakRequest_, files_,  environment_};
}

std::string WindowsSystemPlatform::writeStandardOutput(std::string_view text) {
  // A write to a full disk fails at once; nothing is held back for the
  // close to lose.
  if (!HandleByteOutput(::GetStdHandle(STD_OUTPUT_HANDLE)).writeAll(text)) {
    return "Windows error " + std::to_string(::GetLastError());
  }
  return {};
}

void WindowsSystemPlatform::tellOnStandardError(std::string_view line) {
  if (line.empty() || standardOutputIsConsole_) return;
  HandleByteOutput(::GetStdHandle(STD_ERROR_HANDLE))
      .write(std::string(line) + "\n");
}

// Runs once, so the destructor may follow an earlier call. The console is flushed first, since
// that may still hand output to the renderer or to plainOutput_.
void WindowsSystemPlatform::finish() {
  if (finished_) return;
  finished_ = true;
  console_.flush();
  if (renderer_) renderer_->finish(console_.screen());
  plainOutput_.flush();
}

}  // namespace decktag
