#include "platform/windows/windows_console_renderer.h"

#include <algorithm>
#include <string>

#include "platform/terminal/cp437.h"

namespace decktag {

WindowsConsoleRenderer::WindowsConsoleRenderer(ConsoleCells& cells, Clock clock)
    : cells_(cells), pacing_(std::move(clock)) {
  for (auto& row : shown_) row.fill(' ');
}

void WindowsConsoleRenderer::cleared(const ScreenModel& screen) {
  clearPending_ = true;
  draw(screen);
}

void WindowsConsoleRenderer::moved(const ScreenModel& screen) {
  noteChange(screen);
}

void WindowsConsoleRenderer::written(const ScreenModel& screen,
                                     std::string_view) {
  noteChange(screen);
}

void WindowsConsoleRenderer::lineEnded(const ScreenModel& screen) {
  noteChange(screen);
}

void WindowsConsoleRenderer::beeped(const ScreenModel&) { cells_.beep(); }

void WindowsConsoleRenderer::flush(const ScreenModel& screen) { draw(screen); }

void WindowsConsoleRenderer::finish(const ScreenModel& screen) {
  draw(screen);
  const int below = rowBelowInUse(screen);
  const int bufferRow = origin_->top + below - 1;
  if (bufferRow < origin_->bufferRows) {
    cells_.moveCursor(bufferRow, origin_->left);
  } else {
    // The buffer's last row is in use: the new row comes from scrolling
    // the buffer by one, as the command prompt would have done.
    cells_.scrollBelowLastRow();
  }
}

void WindowsConsoleRenderer::noteChange(const ScreenModel& screen) {
  if (pacing_.frameDue()) draw(screen);
}

void WindowsConsoleRenderer::draw(const ScreenModel& screen) {
  if (!origin_) {
    origin_ = cells_.window();
    rows_ =
        std::clamp(std::min(origin_->rows, origin_->bufferRows - origin_->top),
                   0, ScreenModel::kRows);
    columns_ = std::clamp(origin_->columns, 0, ScreenModel::kColumns);
  }
  std::wstring glyphs;
  for (int row = 1; row <= rows_; ++row) {
    std::string_view wanted = screen.rowText(row).substr(0, columns_);
    auto& shown = shown_[row - 1];
    if (!clearPending_ &&
        std::equal(wanted.begin(), wanted.end(), shown.begin())) {
      continue;
    }
    glyphs.clear();
    for (char c : wanted) {
      glyphs +=
          static_cast<wchar_t>(cp437CodePoint(static_cast<unsigned char>(c)));
    }
    cells_.write(origin_->top + row - 1, origin_->left, glyphs);
    std::copy(wanted.begin(), wanted.end(), shown.begin());
  }
  clearPending_ = false;
  if (rows_ > 0 && columns_ > 0) {
    cells_.moveCursor(origin_->top + std::min(screen.row(), rows_) - 1,
                      origin_->left + std::min(screen.column(), columns_) - 1);
  }
  pacing_.frameDrawn();
}

int WindowsConsoleRenderer::rowBelowInUse(const ScreenModel& screen) const {
  int lastInUse = 0;
  for (int row = rows_; row >= 1 && lastInUse == 0; --row) {
    const auto& cells = shown_[row - 1];
    if (std::any_of(cells.begin(), cells.end(),
                    [](char c) { return c != ' '; })) {
      lastInUse = row;
    }
  }
  const int cursorRow = std::min(screen.row(), rows_);
  const bool cursorInsideRow = screen.column() > 1 || screen.pendingWrap();
  return std::max(lastInUse + 1, cursorRow + (cursorInsideRow ? 1 : 0));
}

}  // namespace decktag
