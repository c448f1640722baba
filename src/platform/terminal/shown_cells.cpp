/*
 * Finds the row for output after the run from the drawn cells, scanned upward from the last shown
 * row, and from the cursor.
 */
#include "platform/terminal/shown_cells.h"

#include <algorithm>

namespace decktag {

int rowBelowInUse(const ShownCells& shown, const ScreenModel& screen,
                  int rows) {
  int lastInUse = 0;
  for (int row = rows; row >= 1 && lastInUse == 0; --row) {
    const auto& cells = shown[row - 1];
    if (std::any_of(cells.begin(), cells.end(),
                    [](char c) { return c != ' '; })) {
      lastInUse = row;
    }
  }
  const int cursorRow = std::min(screen.row(), rows);
  const bool cursorInsideRow = screen.column() > 1 || screen.pendingWrap();
  // Text down to row 12 and the cursor at row 3, column 1 give max(13, 3) = 13.
  return std::max(lastInUse + 1, cursorRow + (cursorInsideRow ? 1 : 0));
}

}  // namespace decktag
