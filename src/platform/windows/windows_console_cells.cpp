#include "platform/windows/windows_console_cells.h"

#include <windows.h>

#include <vector>

namespace decktag {

namespace {

constexpr WORD kPlainAttributes =
    FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;

}  // namespace

WindowsConsoleCells::WindowsConsoleCells(void* consoleOutput)
    : handle_(consoleOutput), attributes_(kPlainAttributes) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (::GetConsoleScreenBufferInfo(handle_, &info)) {
    attributes_ = info.wAttributes;
  }
}

ConsoleWindow WindowsConsoleCells::window() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  // A failed query yields the defaults, a screen-sized window at the buffer's origin.
  if (!::GetConsoleScreenBufferInfo(handle_, &info)) return ConsoleWindow{};
  // The edges in srWindow are inclusive: Top 100 and Bottom 124 make 25 rows.
  return ConsoleWindow{info.srWindow.Top, info.srWindow.Left,
                       info.srWindow.Bottom - info.srWindow.Top + 1,
                       info.srWindow.Right - info.srWindow.Left + 1,
                       info.dwSize.Y};
}

void WindowsConsoleCells::write(int row, int column, std::wstring_view glyphs) {
  if (glyphs.empty()) return;
  std::vector<CHAR_INFO> cells(glyphs.size());
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    cells[i].Char.UnicodeChar = glyphs[i];
    cells[i].Attributes = attributes_;
  }
  const SHORT last = static_cast<SHORT>(column + glyphs.size() - 1);
  SMALL_RECT area{static_cast<SHORT>(column), static_cast<SHORT>(row), last,
                  static_cast<SHORT>(row)};
  // A write the break cancelled loses its glyphs, but the cells go on
  // taking the next ones: whether the key prompt stands on the screen is
  // told by the write that put it there, not by one before it.
  failed_ = !::WriteConsoleOutputW(handle_, cells.data(),
                                   COORD{static_cast<SHORT>(glyphs.size()), 1},
                                   COORD{0, 0}, &area);
}

void WindowsConsoleCells::moveCursor(int row, int column) {
  ::SetConsoleCursorPosition(
      handle_, COORD{static_cast<SHORT>(column), static_cast<SHORT>(row)});
}

void WindowsConsoleCells::scrollBelowLastRow() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!::GetConsoleScreenBufferInfo(handle_, &info)) return;
  // A line feed scrolls the buffer only from its last row, so the cursor goes there first.
  moveCursor(info.dwSize.Y - 1, 0);
  DWORD written = 0;
  ::WriteConsoleW(handle_, L"\r\n", 2, &written, nullptr);
}

void WindowsConsoleCells::beep() {
  DWORD written = 0;
  ::WriteConsoleW(handle_, L"\a", 1, &written, nullptr);
}

}  // namespace decktag
