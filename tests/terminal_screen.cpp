/*
 * Replays a terminal's byte stream onto a grid with one character per cell. play() walks the
 * bytes, handing control sequences to control(), printable characters to put() and line feeds to
 * lineFeed(), which calls scrollUp() at the bottom of the scroll region. They share one cursor,
 * with rows and columns counted from 1, and a wrap that is held back until the next character. An
 * escape sequence cut off at the end of one play() call is not carried into the next.
 */
#include "terminal_screen.h"

#include <algorithm>
#include <cstdlib>

namespace decktag::blackbox {

namespace {

constexpr char kEscape = '\x1b';

// Length of a sequence judged by its first byte alone. A stray continuation byte (0x80 to 0xBF)
// counts as 1, so it takes a cell of its own and play() still moves on.
std::size_t utf8Length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

TerminalScreen::TerminalScreen()
    : cells_(kRows, std::vector<std::string>(kColumns, " ")) {}

void TerminalScreen::play(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == kEscape && i + 1 < bytes.size()) {
      char kind = bytes[i + 1];
      if (kind == '[') {
        std::size_t end = i + 2;
        // Parameters run up to the first byte from 0x40 to 0x7E, which names the command: in ESC [
        // 5;20H that is H, with "5;20" as parameters.
        while (end < bytes.size() &&
               !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) {
          ++end;
        }
        if (end >= bytes.size()) return;
        control(bytes[end], std::string(bytes.substr(i + 2, end - i - 2)));
        i = end + 1;
      } else if (kind == ']') {
        // Operating system command, up to BEL or ESC backslash.
        std::size_t end = bytes.find_first_of("\a\x1b", i + 2);
        if (end == std::string_view::npos) return;
        i = end + (bytes[end] == '\a' ? 1 : 2);
      } else if (kind == '7') {
        savedRow_ = row_;
        savedColumn_ = column_;
        i += 2;
      } else if (kind == '8') {
        row_ = savedRow_;
        column_ = savedColumn_;
        pendingWrap_ = false;
        i += 2;
      } else if (kind == '(' || kind == ')') {
        i += 3;  // character set choice
      } else {
        ++unknown_;
        i += 2;
      }
      continue;
    }
    if (c == '\r') {
      column_ = 1;
      pendingWrap_ = false;
    } else if (c == '\n') {
      lineFeed();
    } else if (c == '\b') {
      if (column_ > 1) --column_;
      pendingWrap_ = false;
    } else if (c == '\a' || c < 0x20 || c == 0x7F) {
      // No cell for a bell or another control character.
    } else {
      // A character cut short by the end of the input is stored with the bytes there are.
      std::size_t n = std::min(utf8Length(c), bytes.size() - i);
      put(std::string(bytes.substr(i, n)));
      i += n;
      continue;
    }
    ++i;
  }
}

// Filling column 80 leaves the cursor there and only marks the wrap as due. So 80 characters
// followed by CR LF end on the next row, not two rows down, since the CR cancels the wrap.
void TerminalScreen::put(std::string glyph) {
  if (pendingWrap_) {
    column_ = 1;
    pendingWrap_ = false;
    lineFeed();
  }
  cells_[static_cast<std::size_t>(row_ - 1)]
        [static_cast<std::size_t>(column_ - 1)] = std::move(glyph);
  if (column_ == kColumns) {
    pendingWrap_ = true;
  } else {
    ++column_;
  }
}

// Keeps the column. Only the region's last row scrolls; with a region of rows 1 to 24, a line feed
// on row 25 moves nothing.
void TerminalScreen::lineFeed() {
  pendingWrap_ = false;
  if (row_ == bottom_) {
    scrollUp(top_, bottom_);
  } else if (row_ < kRows) {
    ++row_;
  }
}

// Both rows are inclusive and count from 1. For 2 and 5, row 2 is rotated down to row 5 and
// blanked there, while old rows 3 to 5 move up one.
void TerminalScreen::scrollUp(int top, int bottom) {
  auto first = cells_.begin() + (top - 1);
  auto last = cells_.begin() + bottom;
  std::rotate(first, first + 1, last);
  *(last - 1) = std::vector<std::string>(kColumns, " ");
}

int TerminalScreen::parameter(const std::string& parameters, std::size_t index,
                              int fallback) const {
  std::size_t start = 0;
  for (std::size_t k = 0; k < index; ++k) {
    start = parameters.find(';', start);
    if (start == std::string::npos) return fallback;
    ++start;
  }
  std::size_t end = parameters.find(';', start);
  // With no further semicolon `end` is npos, and substr cuts the oversized length to the rest of
  // the string. In "5;20", index 1 starts at 2 and gives 20; an empty or absent field gives
  // `fallback`.
  std::string field = parameters.substr(start, end - start);
  if (field.empty()) return fallback;
  return std::atoi(field.c_str());
}

void TerminalScreen::control(char final, const std::string& parameters) {
  if (!parameters.empty() && parameters[0] == '?') return;  // modes
  const int n = parameter(parameters, 0, 1);
  auto clampRow = [](int r) { return std::clamp(r, 1, kRows); };
  auto clampColumn = [](int c) { return std::clamp(c, 1, kColumns); };
  auto blankRow = [this](int r, int from, int to) {
    for (int c = from; c <= to; ++c) {
      cells_[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)]
          .assign(1, ' ');
    }
  };
  switch (final) {
    case 'H':
    case 'f':
      row_ = clampRow(parameter(parameters, 0, 1));
      column_ = clampColumn(parameter(parameters, 1, 1));
      break;
    case 'A':
      row_ = clampRow(row_ - n);
      break;
    case 'B':
      row_ = clampRow(row_ + n);
      break;
    case 'C':
      column_ = clampColumn(column_ + n);
      break;
    case 'D':
      column_ = clampColumn(column_ - n);
      break;
    case 'G':
      column_ = clampColumn(n);
      break;
    case 'd':
      row_ = clampRow(n);
      break;
    case 'J': {
      int mode = parameter(parameters, 0, 0);
      if (mode == 2 || mode == 3) {
        for (int r = 1; r <= kRows; ++r) blankRow(r, 1, kColumns);
      } else if (mode == 0) {
        // The cursor's own cell is erased too, here as in the opposite direction below.
        blankRow(row_, column_, kColumns);
        for (int r = row_ + 1; r <= kRows; ++r) blankRow(r, 1, kColumns);
      } else {
        for (int r = 1; r < row_; ++r) blankRow(r, 1, kColumns);
        blankRow(row_, 1, column_);
      }
      break;
    }
    case 'K': {
      int mode = parameter(parameters, 0, 0);
      if (mode == 0) blankRow(row_, column_, kColumns);
      if (mode == 1) blankRow(row_, 1, column_);
      if (mode == 2) blankRow(row_, 1, kColumns);
      break;
    }
    case 'r':
      top_ = clampRow(parameter(parameters, 0, 1));
      bottom_ = clampRow(parameter(parameters, 1, kRows));
      row_ = 1;
      column_ = 1;
      break;
    case 'S':
      for (int k = 0; k < n; ++k) scrollUp(top_, bottom_);
      break;
    case 'm':
      break;  // colours and attributes
    default:
      ++unknown_;
      break;
  }
  pendingWrap_ = false;
}

// Rows count from 1; an entirely blank row gives an empty string.
std::string TerminalScreen::row(int row) const {
  const auto& cells = cells_[static_cast<std::size_t>(row - 1)];
  std::size_t used = cells.size();
  while (used > 0 && cells[used - 1] == " ") --used;
  std::string text;
  for (std::size_t c = 0; c < used; ++c) text += cells[c];
  return text;
}

}  // namespace decktag::blackbox
