#ifndef DECKTAG_PLATFORM_WINDOWS_CONSOLE_CELLS_H_
#define DECKTAG_PLATFORM_WINDOWS_CONSOLE_CELLS_H_

#include <string_view>

#include "platform/screen_model.h"

namespace decktag {

// The part of a console's screen buffer that is in view: the buffer
// position of its top left cell and its size, all counted from 0.
struct ConsoleWindow {
  int top = 0;
  int left = 0;
  int rows = ScreenModel::kRows;
  int columns = ScreenModel::kColumns;
  // How many rows the buffer has, in view or not.
  int bufferRows = ScreenModel::kRows;
};

// The console screen buffer the renderer draws into: the system's in
// the program, memory in tests. Positions are buffer positions.
class ConsoleCells {
 public:
  virtual ~ConsoleCells() = default;
  virtual ConsoleWindow window() = 0;
  // Puts the glyphs into the cells of `row` from `column` on, without
  // moving the cursor and without wrapping or scrolling.
  virtual void write(int row, int column, std::wstring_view glyphs) = 0;
  virtual void moveCursor(int row, int column) = 0;
  // Puts the cursor at the start of a new row below the last one of the
  // buffer, scrolling the buffer by one row.
  virtual void scrollBelowLastRow() = 0;
  virtual void beep() = 0;
  // Whether the glyphs of the latest write were not put into their
  // cells.
  virtual bool failed() const { return false; }
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_WINDOWS_CONSOLE_CELLS_H_
