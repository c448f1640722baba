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

TerminalRenderer::TerminalRenderer(ByteOutput& out, SizeQuery size, Clock clock,
                                   LossQuery lost)
    : ScreenRenderer(std::move(clock)),
      out_(out),
      size_(std::move(size)),
      lost_(std::move(lost)) {}

void TerminalRenderer::beeped(const ScreenModel&) { out_.write("\a"); }

void TerminalRenderer::finish(const ScreenModel& screen) {
  draw(screen);
  const TerminalSize size = *shownSize_;
  const bool cursorInsideRow = shownCursorColumn_ > 1 || screen.pendingWrap();
  const int below =
      std::max(lastRowInUse() + 1, shownCursorRow_ + (cursorInsideRow ? 1 : 0));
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

TerminalSize TerminalRenderer::currentSize() const {
  TerminalSize size = size_();
  // A terminal that does not know its size is taken as the full screen.
  if (size.rows <= 0 || size.columns <= 0) size = TerminalSize{};
  return size;
}

void TerminalRenderer::draw(const ScreenModel& screen) {
  const TerminalSize size = currentSize();
  const bool lost = lost_();
  if (shownSize_ != size || lost) {
    // A resized terminal may have moved or cut what it showed.
    shownSize_ = size;
    markClearPending();
  }
  const View view = viewOf(screen, size);
  const std::size_t width = view.rows.front().size();

  frame_.clear();
  frame_ += kHideCursor;
  frame_ += kAutoWrapOff;
  if (clearPending()) {
    frame_ += kClearAll;
    shown_.assign(view.rows.size(), std::string(width, ' '));
  }
  // A view that lost rows shows blanks where they stood.
  if (shown_.size() < view.rows.size()) {
    shown_.resize(view.rows.size(), std::string(width, ' '));
  }
  const std::string blank(width, ' ');
  for (std::size_t row = 0; row < shown_.size(); ++row) {
    drawRow(static_cast<int>(row) + 1,
            row < view.rows.size() ? view.rows[row] : blank);
  }
  appendCursorMove(view.cursorRow, view.cursorColumn);
  shownCursorRow_ = view.cursorRow;
  shownCursorColumn_ = view.cursorColumn;
  frame_ += kAutoWrapOn;
  frame_ += kShowCursor;
  out_.write(frame_);
  frameDrawn();
}

TerminalRenderer::View TerminalRenderer::viewOf(const ScreenModel& screen,
                                                TerminalSize size) {
  return screenViewOf(screen, size.rows, size.columns);
}

// Sends the changed runs of one row. Runs with only a few unchanged
// cells between them go as one, since a cursor move costs more bytes
// than the glyphs it skips.
void TerminalRenderer::drawRow(int row, std::string_view wanted) {
  constexpr int kSkipWorthAMove = 8;
  std::string& shown = shown_[static_cast<std::size_t>(row - 1)];
  const int columns = static_cast<int>(wanted.size());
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

int TerminalRenderer::lastRowInUse() const {
  for (std::size_t row = shown_.size(); row >= 1; --row) {
    const std::string& shown = shown_[row - 1];
    if (shown.find_first_not_of(' ') != std::string::npos) {
      return static_cast<int>(row);
    }
  }
  return 0;
}

}  // namespace decktag
