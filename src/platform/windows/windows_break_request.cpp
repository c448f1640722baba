#include "platform/windows/windows_break_request.h"

#include <windows.h>

#include <atomic>

namespace decktag {

static_assert(WindowsBreakRequest::kCtrlCEvent == CTRL_C_EVENT &&
              WindowsBreakRequest::kCtrlBreakEvent == CTRL_BREAK_EVENT &&
              WindowsBreakRequest::kCloseEvent == CTRL_CLOSE_EVENT &&
              WindowsBreakRequest::kLogoffEvent == CTRL_LOGOFF_EVENT &&
              WindowsBreakRequest::kShutdownEvent == CTRL_SHUTDOWN_EVENT);

namespace {

// The exit status of the first event taken, 0 before it. The handler
// runs on a thread of its own.
std::atomic<int> noted{0};
std::atomic<HANDLE> runThread{nullptr};
// Signalled once the run is over, so that a handler kept from returning
// may let the system end the process.
std::atomic<HANDLE> runOver{nullptr};

// Held while a cancel is made and while the cancelling is ended, so that
// no cancel reaches a read begun after the end.
SRWLOCK cancelLock = SRWLOCK_INIT;
// Set once the run has turned to the keyboard; guarded by cancelLock.
bool cancellingEnded = false;

// A read the run may be about to begin when the break is noted cannot
// be cancelled yet; the cancel is repeated for a short while to catch
// it once it has begun, until the run turns to the keyboard.
constexpr int kCancelTries = 10;
constexpr DWORD kCancelPauseMs = 50;
// Windows ends a process that has not returned from closing, logging
// off or shutting down after about five seconds.
constexpr DWORD kEndingGraceMs = 4500;

int statusOf(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      return BreakRequest::kKeyboardStatus;
    case CTRL_CLOSE_EVENT:
      return WindowsBreakRequest::kClosedStatus;
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      return WindowsBreakRequest::kEndedStatus;
    default:
      return 0;
  }
}

// Cancels what the run's thread waits in, unless the cancelling has
// ended; false once it has.
bool cancelOnce(HANDLE thread) {
  ::AcquireSRWLockExclusive(&cancelLock);
  const bool cancelling = !cancellingEnded;
  if (cancelling) ::CancelSynchronousIo(thread);
  ::ReleaseSRWLockExclusive(&cancelLock);
  return cancelling;
}

void cancelWaitingRead() {
  HANDLE thread = runThread.load();
  if (!thread) return;
  for (int i = 0; i < kCancelTries && cancelOnce(thread); ++i) {
    ::Sleep(kCancelPauseMs);
  }
}

BOOL WINAPI onControlEvent(DWORD event) {
  return WindowsBreakRequest::handleControlEvent(event) ? TRUE : FALSE;
}

}  // namespace

WindowsBreakRequest::WindowsBreakRequest() {
  HANDLE thread = nullptr;
  if (::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(),
                        ::GetCurrentProcess(), &thread, THREAD_TERMINATE, FALSE,
                        0)) {
    runThread = thread;
  }
  noted = 0;
  ::AcquireSRWLockExclusive(&cancelLock);
  cancellingEnded = false;
  ::ReleaseSRWLockExclusive(&cancelLock);
  runOver = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ::SetConsoleCtrlHandler(onControlEvent, TRUE);
}

WindowsBreakRequest::~WindowsBreakRequest() {
  if (HANDLE over = runOver.load()) ::SetEvent(over);
}

bool WindowsBreakRequest::requested() const { return noted != 0; }

int WindowsBreakRequest::exitStatus() const {
  const int status = noted;
  return status != 0 ? status : kKeyboardStatus;
}

bool WindowsBreakRequest::fromKeyboard() const {
  const int status = noted;
  return status == 0 || status == kKeyboardStatus;
}

void WindowsBreakRequest::endCancelling() {
  ::AcquireSRWLockExclusive(&cancelLock);
  cancellingEnded = true;
  ::ReleaseSRWLockExclusive(&cancelLock);
}

int WindowsBreakRequest::handleControlEvent(unsigned long event) {
  const int status = statusOf(event);
  if (status == 0) return 0;
  int none = 0;
  noted.compare_exchange_strong(none, status);
  cancelWaitingRead();
  if (status != kKeyboardStatus) {
    // The handle is never closed: a handler may still wait on it while
    // the process ends.
    if (HANDLE over = runOver.load()) {
      ::WaitForSingleObject(over, kEndingGraceMs);
    }
  }
  return 1;
}

}  // namespace decktag
