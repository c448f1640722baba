#include "platform/windows/console_break_request.h"

#include <windows.h>

#include <atomic>

namespace decktag {

namespace {

// The handler runs on a thread of its own, which the system starts.
std::atomic<bool> breakNoted{false};

BOOL WINAPI noteBreak(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  breakNoted = true;
  return TRUE;
}

}  // namespace

ConsoleBreakRequest::ConsoleBreakRequest() {
  ::SetConsoleCtrlHandler(noteBreak, TRUE);
}

bool ConsoleBreakRequest::requested() const { return breakNoted; }

}  // namespace decktag
