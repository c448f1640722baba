#include "platform/terminal/screen_view.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace decktag {

ScreenView screenViewOf(const ScreenModel& screen, int rows, int columns) {
  ScreenView view;
  if (rows >= ScreenModel::kRows && columns >= ScreenModel::kColumns) {
    for (int row = 1; row <= ScreenModel::kRows; ++row) {
      view.rows.emplace_back(screen.rowText(row));
    }
    view.cursorRow = screen.row();
    view.cursorColumn = screen.column();
    return view;
  }
  // Each row takes as many rows of the view as its text, and the cursor,
  // need at this width.
  const auto width =
      static_cast<std::size_t>(std::min(columns, ScreenModel::kColumns));
  int cursorLine = 0;
  for (int row = 1; row <= ScreenModel::kRows; ++row) {
    const std::string_view text = screen.rowText(row);
    std::size_t used = text.find_last_not_of(' ') + 1;
    if (row == screen.row()) {
      const auto column = static_cast<std::size_t>(screen.column());
      used = std::max(used, column);
      cursorLine = static_cast<int>(view.rows.size() + (column - 1) / width);
      view.cursorColumn = static_cast<int>((column - 1) % width) + 1;
    }
    const std::size_t pieces =
        std::max<std::size_t>(1, (used + width - 1) / width);
    for (std::size_t piece = 0; piece < pieces; ++piece) {
      std::string line(text.substr(piece * width, width));
      line.resize(width, ' ');
      view.rows.push_back(std::move(line));
    }
  }
  // The view follows the cursor: its row is the last one shown once it
  // stands below what fits.
  const int top = std::max(0, cursorLine + 1 - rows);
  view.rows.erase(view.rows.begin(), view.rows.begin() + top);
  if (view.rows.size() > static_cast<std::size_t>(rows)) {
    view.rows.resize(static_cast<std::size_t>(rows));
  }
  view.cursorRow = cursorLine - top + 1;
  return view;
}

}  // namespace decktag
