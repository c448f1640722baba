// The keyboard, the break request and the console's cells on the
// system's own console. A console of its own is made for each test, so
// that no key or Ctrl-C reaches the program that runs the tests.

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/console.h"
#include "platform/terminal/cp437.h"
#include "platform/windows/windows_break_request.h"
#include "platform/windows/windows_console_cells.h"
#include "platform/windows/windows_console_renderer.h"
#include "platform/windows/windows_keyboard.h"

namespace decktag {
namespace {

// The constructor lets go of the inherited console first, since a process can be attached to one
// console at a time and AllocConsole fails while it still has one. If no console can be made, both
// handles stay INVALID_HANDLE_VALUE, the console calls on them fail and the tests skip themselves.
// The destructor closes the handles but leaves the process attached; the next OwnConsole detaches
// it.
class OwnConsole {
 public:
  OwnConsole() {
    ::FreeConsole();
    if (!::AllocConsole()) return;
    // CONIN$ and CONOUT$ lead to the attached console itself, even where the test runner has
    // redirected the standard handles.
    input_ = open(L"CONIN$");
    output_ = open(L"CONOUT$");
  }
  ~OwnConsole() {
    if (input_ != INVALID_HANDLE_VALUE) ::CloseHandle(input_);
    if (output_ != INVALID_HANDLE_VALUE) ::CloseHandle(output_);
  }
  HANDLE input() const { return input_; }
  HANDLE output() const { return output_; }

 private:
  static HANDLE open(const wchar_t* name) {
    return ::CreateFileW(name, GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  }
  HANDLE input_ = INVALID_HANDLE_VALUE;
  HANDLE output_ = INVALID_HANDLE_VALUE;
};

// Fields not set here stay zero, the control key state among them, so a Ctrl-C made this way is
// told by its character 3 alone.
INPUT_RECORD keyEvent(WORD virtualKey, wchar_t character, bool down) {
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  record.Event.KeyEvent.bKeyDown = down;
  record.Event.KeyEvent.wRepeatCount = 1;
  record.Event.KeyEvent.wVirtualKeyCode = virtualKey;
  record.Event.KeyEvent.uChar.UnicodeChar = character;
  return record;
}

// Of the two bytes in the pipe, discardWaiting must take none and waitForKey exactly one, which
// leaves "b". Were both taken, the ReadFile below would block, since the writing end is still
// open.
TEST(WindowsKeyboardTest, WithoutAConsoleOneByteOfInputIsAKey) {
  HANDLE read, write;
  ASSERT_TRUE(::CreatePipe(&read, &write, nullptr, 0));
  DWORD written;
  ASSERT_TRUE(::WriteFile(write, "ab", 2, &written, nullptr));
  WindowsKeyboard keyboard(read, write);
  EXPECT_FALSE(keyboard.interactive());
  keyboard.discardWaiting();
  keyboard.waitForKey();
  char rest[4];
  DWORD got = 0;
  ASSERT_TRUE(::ReadFile(read, rest, sizeof rest, &got, nullptr));
  EXPECT_EQ(std::string(rest, got), "b");
  ::CloseHandle(read);
  ::CloseHandle(write);
}

TEST(WindowsKeyboardTest, KeyPressesOnTheConsole) {
  OwnConsole console;
  INPUT_RECORD typed[] = {
      keyEvent('A', L'a', true),
      keyEvent('A', L'a', false),
  };
  DWORD count = 0;
  DWORD mode;
  // The mode read here is also the one the end of the test compares with, so it has to be taken
  // before the keyboard touches the console.
  if (!::GetConsoleMode(console.input(), &mode) ||
      !::WriteConsoleInputW(console.input(), typed, 2, &count)) {
    GTEST_SKIP() << "no console input buffer to type into (Wine without a "
                    "terminal gives none): discarding typed-ahead keys and "
                    "reading one key need a real console";
  }
  WindowsKeyboard keyboard(console.input(), console.output());
  EXPECT_TRUE(keyboard.interactive());
  keyboard.discardWaiting();
  // Starts at 1 so that a zero can come only from the call.
  DWORD waiting = 1;
  ASSERT_TRUE(::GetNumberOfConsoleInputEvents(console.input(), &waiting));
  EXPECT_EQ(waiting, 0u);

  // Key releases and a lone Shift are no key press; Ctrl-C is one.
  INPUT_RECORD next[] = {
      keyEvent('A', L'a', false),
      keyEvent(VK_SHIFT, 0, true),
      keyEvent('C', L'\x03', true),
      keyEvent('Z', L'z', true),
  };
  ASSERT_TRUE(::WriteConsoleInputW(console.input(), next, 4, &count));
  keyboard.waitForKey();
  ASSERT_TRUE(::GetNumberOfConsoleInputEvents(console.input(), &waiting));
  // The count tells which event ended the wait: 1 means that Ctrl-C did and z is still queued.
  // Stopping at the release would leave 3, stopping at Shift 2, and passing over Ctrl-C to take z
  // would leave 0.
  EXPECT_EQ(waiting, 1u);
  DWORD restored;
  ASSERT_TRUE(::GetConsoleMode(console.input(), &restored));
  EXPECT_EQ(restored, mode);
}

TEST(WindowsBreakRequestTest, CtrlCIsNotedAndTheProgramGoesOn) {
  OwnConsole console;
  // Has to exist before the event is sent: with no handler in place, Ctrl-C ends the process, and
  // the whole test program with it.
  WindowsBreakRequest breakRequest;
  EXPECT_FALSE(breakRequest.requested());
  // Group 0 sends the event to every process that shares the console, which is why the test needs
  // a console of its own.
  if (!::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) {
    GTEST_SKIP() << "this console sends no Ctrl-C event";
  }
  // The system delivers the event on another thread, so the request may turn up a little after the
  // call returns. The loop looks every 10 ms and gives up after 5 seconds, so that a lost event
  // fails the test instead of hanging it.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!breakRequest.requested() &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(breakRequest.requested());
}

TEST(WindowsConsoleCellsTest, RendererDrawsTheScreenIntoTheConsoleBuffer) {
  OwnConsole console;
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!::GetConsoleScreenBufferInfo(console.output(), &info)) {
    GTEST_SKIP() << "no console screen buffer (Wine without a terminal gives "
                    "none): the drawing is shown by the screen test in tmux";
  }
  WindowsConsoleCells cells(console.output());
  WindowsConsoleRenderer renderer(cells,
                                  [] { return std::chrono::milliseconds(0); });
  Console screen(&renderer);
  screen.clear();
  ASSERT_TRUE(screen.moveTo(2, 1).ok());
  // Bytes 0x01 and 0xb0 lie outside printable ASCII, so the comparison below also checks the code
  // page mapping and not just plain letters.
  screen.write("LINE:      1  CARD: \x01\xb0   ERRS:      0");
  // Moves the cursor away from the end of the text, so that the position checked last is one that
  // was asked for and not merely where writing stopped.
  ASSERT_TRUE(screen.moveTo(5, 7).ok());
  screen.flush();

  const ConsoleWindow window = cells.window();
  // A window narrower than 80 columns is compared only as far as it reaches.
  const int columns = std::min(window.columns, 80);
  std::vector<CHAR_INFO> row(columns);
  // The rectangle's corners are inclusive, hence the -1: 80 columns from left 0 are cells 0 to 79.
  // Screen row 2 lies one below the window's top.
  SMALL_RECT area{static_cast<SHORT>(window.left),
                  static_cast<SHORT>(window.top + 1),
                  static_cast<SHORT>(window.left + columns - 1),
                  static_cast<SHORT>(window.top + 1)};
  ASSERT_TRUE(::ReadConsoleOutputW(console.output(), row.data(),
                                   COORD{static_cast<SHORT>(columns), 1},
                                   COORD{0, 0}, &area));
  // Screen columns count from 1 and the cells read back from 0. The whole row is compared, blanks
  // after the text included.
  for (int column = 1; column <= columns; ++column) {
    const auto byte = screen.screen().cell(2, column);
    EXPECT_EQ(static_cast<char32_t>(row[column - 1].Char.UnicodeChar),
              cp437CodePoint(byte))
        << "column " << column;
  }
  // Asked for again because the first answer dates from before the drawing. Row 5, column 7,
  // counted from 1, is 4 down and 6 across from the window's corner.
  ASSERT_TRUE(::GetConsoleScreenBufferInfo(console.output(), &info));
  EXPECT_EQ(info.dwCursorPosition.Y, window.top + 4);
  EXPECT_EQ(info.dwCursorPosition.X, window.left + 6);
}

}  // namespace
}  // namespace decktag
