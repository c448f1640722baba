/*
 * Copies the view of the screen model into console cells, row by row, and keeps `shown_` in step
 * so that unchanged rows are skipped. The first frame fixes the window's place; later frames and
 * finish() count from it even if the user scrolls. Cursor positions in the view count from 1,
 * buffer positions from 0.
 */
#include "platform/windows/windows_console_renderer.h"

#include <algorithm>
#include <string>

#include "platform/terminal/cp437.h"
#include "platform/terminal/screen_view.h"

namespace decktag {

WindowsConsoleRenderer::WindowsConsoleRenderer(ConsoleCells& cells, Clock clock)
    : ScreenRenderer(std::move(clock)), cells_(cells) {}

void WindowsConsoleRenderer::beeped(const ScreenModel&) { cells_.beep(); }

// draw() must come first: it sets `origin_` and the shown rows and cursor that rowBelowInUse()
// reads.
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

void WindowsConsoleRenderer::draw(const ScreenModel& screen) {
  if (!origin_) {
    origin_ = cells_.window();
    // The buffer may end below the window's last row.
    rows_ = std::max(
        0, std::min(origin_->rows, origin_->bufferRows - origin_->top));
    columns_ = std::max(0, origin_->columns);
    blankWindow();
  }
  if (rows_ == 0 || columns_ == 0) return;
  const ScreenView view = screenViewOf(screen, rows_, columns_);
  const std::size_t width = view.rows.front().size();
  // On the first frame `shown_` is empty and grows by blank rows, which matches what blankWindow()
  // has just written.
  if (clearPending() || shown_.size() < view.rows.size()) {
    shown_.resize(view.rows.size(), std::string(width, ' '));
  }
  // Rows the view no longer reaches are blanked.
  const std::string blank(width, ' ');
  std::wstring glyphs;
  for (std::size_t row = 0; row < shown_.size(); ++row) {
    const std::string& wanted = row < view.rows.size() ? view.rows[row] : blank;
    std::string& shown = shown_[row];
    // A pending clear rewrites every row, even one the copy says is right.
    if (!clearPending() && shown == wanted) continue;
    glyphs.clear();
    for (char c : wanted) {
      glyphs +=
          static_cast<wchar_t>(cp437CodePoint(static_cast<unsigned char>(c)));
    }
    cells_.write(origin_->top + static_cast<int>(row), origin_->left, glyphs);
    shown = wanted;
  }
  shownCursorRow_ = view.cursorRow;
  shownCursorColumn_ = std::min(view.cursorColumn, static_cast<int>(width));
  cells_.moveCursor(origin_->top + shownCursorRow_ - 1,
                    origin_->left + shownCursorColumn_ - 1);
  frameDrawn();
}

void WindowsConsoleRenderer::blankWindow() {
  const std::wstring blanks(static_cast<std::size_t>(columns_), L' ');
  for (int row = 0; row < rows_; ++row) {
    cells_.write(origin_->top + row, origin_->left, blanks);
  }
}

int WindowsConsoleRenderer::rowBelowInUse(const ScreenModel& screen) const {
  int lastInUse = 0;
  // Searches upwards from the bottom; with only blanks `lastInUse` stays 0 and row 1 counts as
  // free.
  for (int row = static_cast<int>(shown_.size()); row >= 1 && lastInUse == 0;
       --row) {
    if (shown_[row - 1].find_first_not_of(' ') != std::string::npos) {
      lastInUse = row;
    }
  }
  const bool cursorInsideRow = shownCursorColumn_ > 1 || screen.pendingWrap();
  // Text down to row 12 and the cursor at row 3, column 1 give max(13, 3) = 13.
  return std::max(lastInUse + 1, shownCursorRow_ + (cursorInsideRow ? 1 : 0));
}

}  // namespace decktag
