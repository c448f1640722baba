#include "platform/windows/console_break_request.h"

#include <windows.h>

#include <atomic>

namespace decktag {

namespace {

// The handler runs on a thread of its own, which the system starts.
std::atomic<bool> breakNoted{false};
std::atomic<HANDLE> runThread{nullptr};

// A read the run may be about to begin when the break is noted cannot
// be cancelled yet; the cancel is repeated for a short while to catch
// it once it has begun.
constexpr int kCancelTries = 10;
constexpr DWORD kCancelPauseMs = 50;

BOOL WINAPI noteBreak(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  breakNoted = true;
  if (HANDLE thread = runThread.load()) {
    for (int i = 0; i < kCancelTries; ++i) {
      ::CancelSynchronousIo(thread);
      ::Sleep(kCancelPauseMs);
    }
  }
  return TRUE;
}

}  // namespace

ConsoleBreakRequest::ConsoleBreakRequest() {
  HANDLE thread = nullptr;
  if (::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(),
                        ::GetCurrentProcess(), &thread, THREAD_TERMINATE, FALSE,
                        0)) {
    runThread = thread;
  }
  ::SetConsoleCtrlHandler(noteBreak, TRUE);
}

bool ConsoleBreakRequest::requested() const { return breakNoted; }

}  // namespace decktag
