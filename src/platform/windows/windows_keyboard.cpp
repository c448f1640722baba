#include "platform/windows/windows_keyboard.h"

#include <windows.h>

#include "platform/windows/windows_break_request.h"

namespace decktag {

namespace {

bool isConsole(HANDLE handle) {
  DWORD mode;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         ::GetConsoleMode(handle, &mode);
}

// A key that only changes others (Shift, Ctrl, Alt, the locks) is no key
// press of its own.
bool isModifier(WORD virtualKey) {
  switch (virtualKey) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
    case VK_LWIN:
    case VK_RWIN:
      return true;
    default:
      return false;
  }
}

void readOneKey(HANDLE input) {
  INPUT_RECORD record;
  while (true) {
    DWORD count = 0;
    // A failed read ends the wait, since no key can come.
    if (!::ReadConsoleInputW(input, &record, 1, &count) || count != 1) return;
    if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown &&
        !isModifier(record.Event.KeyEvent.wVirtualKeyCode)) {
      return;
    }
  }
}

void readOneByte(HANDLE input) {
  char byte;
  DWORD got;
  ::ReadFile(input, &byte, 1, &got, nullptr);
}

}  // namespace

WindowsKeyboard::WindowsKeyboard()
    : WindowsKeyboard(::GetStdHandle(STD_INPUT_HANDLE),
                      ::GetStdHandle(STD_OUTPUT_HANDLE)) {}

bool WindowsKeyboard::interactive() const {
  return isConsole(input_) && isConsole(output_);
}

// Only the console has key presses waiting; from a file or a pipe
// nothing is taken away.
void WindowsKeyboard::discardWaiting() {
  WindowsBreakRequest::endCancelling();
  if (isConsole(input_)) ::FlushConsoleInputBuffer(input_);
}

void WindowsKeyboard::waitForKey() {
  WindowsBreakRequest::endCancelling();
  HANDLE input = input_;
  DWORD saved;
  if (!isConsole(input) || !::GetConsoleMode(input, &saved)) {
    readOneByte(input);
    return;
  }
  ::SetConsoleMode(input, saved & ~static_cast<DWORD>(ENABLE_PROCESSED_INPUT |
                                                      ENABLE_LINE_INPUT |
                                                      ENABLE_ECHO_INPUT));
  readOneKey(input);
  ::SetConsoleMode(input, saved);
}

}  // namespace decktag
