#include "platform/terminal/terminal_renderer.h"

#include <algorithm>
#include <string>

#include "platform/terminal/cp437.h"

namespace decktag {

namespace {

constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
// With automatic margins off a glyph in the last column stays there, so
// no frame can wrap a row or scroll the terminal.
constexpr std::string_view kAutoWrapOff = "\x1b[?7l";
constexpr std::string_view kAutoWrapOn = "\x1b[?7h";
constexpr std::string_view kClearAll = "\x1b[H\x1b[2J";

}  // namespace

TerminalRenderer::TerminalRenderer(ByteOutput& out, SizeQuery size, Clock clock)
    : out_(out), size_(std::move(size)), pacing_(std::move(clock)) {
  for (auto& row : shown_) row.fill(' ');
}

void TerminalRenderer::cleared(const ScreenModel& screen) {
  clearPending_ = true;
  draw(screen);
}

void TerminalRenderer::moved(const ScreenModel& screen) { noteChange(screen); }

void TerminalRenderer::written(const ScreenModel& screen, std::string_view) {
  noteChange(screen);
}

void TerminalRenderer::lineEnded(const ScreenModel& screen) {
  noteChange(screen);
}

void TerminalRenderer::beeped(const ScreenModel&) { out_.write("\a"); }

void TerminalRenderer::flush(const ScreenModel& screen) { draw(screen); }

void TerminalRenderer::finish(const ScreenModel& screen) {
  draw(screen);
  const TerminalSize size = *shownSize_;
  const int rows = std::min(size.rows, ScreenModel::kRows);
  const int below = rowBelowInUse(shown_, screen, rows);
  frame_.clear();
  if (below <= size.rows) {
    appendCursorMove(below, 1);
  } else {
    // The last row of the terminal is in use: one line feed there
    // scrolls the terminal by a row, as the shell would have done.
    appendCursorMove(size.rows, 1);
    frame_ += "\r\n";
  }
  out_.write(frame_);
}

void TerminalRenderer::noteChange(const ScreenModel& screen) {
  if (pacing_.frameDue()) draw(screen);
}

TerminalSize TerminalRenderer::currentSize() const {
  TerminalSize size = size_();
  // A terminal that does not know its size is taken as the full screen.
  if (size.rows <= 0 || size.columns <= 0) size = TerminalSize{};
  return size;
}

void TerminalRenderer::draw(const ScreenModel& screen) {
  const TerminalSize size = currentSize();
  if (shownSize_ != size) {
    // A resized terminal may have moved or cut what it showed.
    shownSize_ = size;
    clearPending_ = true;
  }
  const int rows = std::min(size.rows, ScreenModel::kRows);
  const int columns = std::min(size.columns, ScreenModel::kColumns);

  frame_.clear();
  frame_ += kHideCursor;
  frame_ += kAutoWrapOff;
  if (clearPending_) {
    frame_ += kClearAll;
    for (auto& row : shown_) row.fill(' ');
    clearPending_ = false;
  }
  for (int row = 1; row <= rows; ++row) drawRow(screen, row, columns);
  appendCursorMove(std::min(screen.row(), rows),
                   std::min(screen.column(), columns));
  frame_ += kAutoWrapOn;
  frame_ += kShowCursor;
  out_.write(frame_);

  pacing_.frameDrawn();
}

// Sends the changed runs of one row. Runs with only a few unchanged
// cells between them go as one, since a cursor move costs more bytes
// than the glyphs it skips.
void TerminalRenderer::drawRow(const ScreenModel& screen, int row,
                               int columns) {
  constexpr int kSkipWorthAMove = 8;
  std::string_view wanted = screen.rowText(row).substr(0, columns);
  auto& shown = shown_[row - 1];
  int column = 0;
  while (true) {
    while (column < columns && wanted[column] == shown[column]) ++column;
    if (column == columns) return;
    const int first = column;
    int end = column;  // one past the last changed cell of the run
    while (column < columns && (wanted[column] != shown[column] ||
                                column - end < kSkipWorthAMove)) {
      if (wanted[column] != shown[column]) end = column + 1;
      ++column;
    }
    appendCursorMove(row, first + 1);
    for (int c = first; c < end; ++c) {
      frame_ += cp437Glyph(static_cast<unsigned char>(wanted[c]));
      shown[c] = wanted[c];
    }
    column = end;
  }
}

void TerminalRenderer::appendCursorMove(int row, int column) {
  frame_ += "\x1b[";
  frame_ += std::to_string(row);
  frame_ += ';';
  frame_ += std::to_string(column);
  frame_ += 'H';
}

}  // namespace decktag
