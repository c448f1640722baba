#ifndef DECKTAG_PLATFORM_WINDOWS_WINDOWS_CONSOLE_CELLS_H_
#define DECKTAG_PLATFORM_WINDOWS_WINDOWS_CONSOLE_CELLS_H_

#include <string_view>

#include "platform/windows/console_cells.h"

namespace decktag {

// A console screen buffer of the system, by its handle. Cells are
// written with the colours the console had when the run started.
class WindowsConsoleCells : public ConsoleCells {
 public:
  explicit WindowsConsoleCells(void* consoleOutput);

  ConsoleWindow window() override;
  void write(int row, int column, std::wstring_view glyphs) override;
  void moveCursor(int row, int column) override;
  void scrollBelowLastRow() override;
  void beep() override;
  bool failed() const override { return failed_; }

 private:
  void* handle_;
  unsigned short attributes_;
  bool failed_ = false;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_WINDOWS_WINDOWS_CONSOLE_CELLS_H_
