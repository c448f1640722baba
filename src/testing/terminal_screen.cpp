/*
 * Plays a terminal, so that tests can look at the screen that a run of bytes leaves behind. feed()
 * hands each position to take(), which moves the cursor, stores a glyph or passes an escape
 * sequence or UTF-8 glyph on, and gets back the index of the next unread byte. Anything unexpected
 * is noted in `faults` and reading goes on. No partial input is kept between calls, so a sequence
 * or glyph must arrive whole in one feed().
 */
#include "testing/terminal_screen.h"

#include <cctype>

namespace decktag {

namespace {

// Puts the high bits in the lead byte and six bits in each byte after it: U+00E9 becomes C3 A9.
void appendUtf8(std::string& text, char32_t glyph) {
  auto byte = [&text](char32_t bits) {
    text += static_cast<char>(static_cast<unsigned char>(bits));
  };
  if (glyph < 0x80) {
    byte(glyph);
  } else if (glyph < 0x800) {
    byte(0xC0 | glyph >> 6);
    byte(0x80 | (glyph & 0x3F));
  } else if (glyph < 0x10000) {
    byte(0xE0 | glyph >> 12);
    byte(0x80 | (glyph >> 6 & 0x3F));
    byte(0x80 | (glyph & 0x3F));
  } else {
    byte(0xF0 | glyph >> 18);
    byte(0x80 | (glyph >> 12 & 0x3F));
    byte(0x80 | (glyph >> 6 & 0x3F));
    byte(0x80 | (glyph & 0x3F));
  }
}

}  // namespace

TerminalScreen::TerminalScreen(int rows, int columns) { resize(rows, columns); }

// Cells that still fit keep their glyphs, and new ones are blank.
void TerminalScreen::resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  cells_.resize(rows);
  for (auto& row : cells_) row.resize(columns, U' ');
}

void TerminalScreen::feed(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) i = take(bytes, i);
}

std::string TerminalScreen::text(int row) const {
  // Rows and columns count from 1, the cells from 0.
  const std::u32string& cells = cells_[row - 1];
  std::size_t used = cells.find_last_not_of(U' ');
  // Blanks at the end are dropped: "AB" in a wider row has its last glyph at index 1, so 2 cells
  // are used. A blank row gives an empty text.
  used = used == std::u32string::npos ? 0 : used + 1;
  std::string text;
  for (std::size_t c = 0; c < used; ++c) appendUtf8(text, cells[c]);
  return text;
}

void TerminalScreen::resetCounts() {
  glyphs = 0;
  touchedRows.clear();
}

std::size_t TerminalScreen::take(std::string_view bytes, std::size_t i) {
  auto byte = static_cast<unsigned char>(bytes[i]);
  if (byte == 0x1B) return sequence(bytes, i);
  if (byte == 0x07) {
    ++beeps;
  } else if (byte == '\r') {
    column_ = 1;
    atMargin_ = false;
  } else if (byte == '\n') {
    lineFeed();
  } else if (byte < 0x20 || byte == 0x7F) {
    faults.push_back("control byte " + std::to_string(byte));
  } else if (byte < 0x80) {
    put(byte);
  } else {
    return utf8(bytes, i);
  }
  return i + 1;
}

std::size_t TerminalScreen::sequence(std::string_view bytes, std::size_t i) {
  if (i + 1 >= bytes.size() || bytes[i + 1] != '[') {
    faults.push_back("bare escape");
    // Skips the escape alone; the byte after it is then read as ordinary input.
    return i + 1;
  }
  std::size_t j = i + 2;
  while (j < bytes.size() &&
         (std::isdigit(static_cast<unsigned char>(bytes[j])) ||
          bytes[j] == ';' || bytes[j] == '?')) {
    ++j;
  }
  if (j == bytes.size()) {
    faults.push_back("sequence cut short");
    return j;
  }
  // For ESC [ 12;5H at i = 0, j stops at 6 on the H, and the four bytes from 2 on are "12;5".
  std::string params(bytes.substr(i + 2, j - i - 2));
  char final = bytes[j];
  if (final == 'H') {
    moveTo(params);
  } else if (final == 'J' && params == "2") {
    // Blanks the cells but leaves the cursor where it is.
    for (auto& row : cells_) row.assign(columns_, U' ');
    ++clears;
  } else if ((final == 'h' || final == 'l') &&
             (params == "?7" || params == "?25")) {
    // Showing or hiding the cursor is accepted without effect on the screen.
    if (params == "?7") autoWrap_ = final == 'h';
  } else {
    faults.push_back("unknown sequence " + params + final);
  }
  return j + 1;
}

void TerminalScreen::moveTo(const std::string& params) {
  // Parameters left out count as 1, so a plain ESC [ H goes home.
  int row = 1;
  int column = 1;
  std::size_t semicolon = params.find(';');
  if (!params.empty()) row = std::stoi(params.substr(0, semicolon));
  if (semicolon != std::string::npos) {
    column = std::stoi(params.substr(semicolon + 1));
  }
  if (row < 1 || row > rows_ || column < 1 || column > columns_) {
    faults.push_back("cursor moved off the terminal: " + params);
    // The cursor stays put, which keeps later glyphs inside the cells.
    return;
  }
  row_ = row;
  column_ = column;
  atMargin_ = false;
}

std::size_t TerminalScreen::utf8(std::string_view bytes, std::size_t i) {
  auto lead = static_cast<unsigned char>(bytes[i]);
  std::size_t length = (lead & 0xE0) == 0xC0   ? 2
                       : (lead & 0xF0) == 0xE0 ? 3
                       : (lead & 0xF8) == 0xF0 ? 4
                                               : 0;
  if (length == 0 || i + length > bytes.size()) {
    faults.push_back("malformed UTF-8");
    return i + 1;
  }
  // Keeps the payload bits of the lead byte: the mask is 1F, 0F or 07 for a length of 2, 3 or 4.
  char32_t cp = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    auto next = static_cast<unsigned char>(bytes[i + k]);
    if ((next & 0xC0) != 0x80) {
      faults.push_back("malformed UTF-8");
      // The byte that broke the glyph is not consumed, since it may start something valid of its
      // own.
      return i + k;
    }
    cp = cp << 6 | (next & 0x3F);
  }
  if (cp >= 0x80 && cp <= 0x9F) faults.push_back("C1 control");
  put(cp);
  return i + length;
}

void TerminalScreen::put(char32_t glyph) {
  // A glyph in the last column leaves the cursor there and only sets atMargin_. On 80 columns the
  // 80th glyph is fine; an 81st is a fault and is dropped, unless a carriage return, line feed or
  // cursor move came between.
  if (atMargin_) {
    faults.push_back(autoWrap_ ? "row wrapped" : "glyph past the edge");
    return;
  }
  cells_[row_ - 1][column_ - 1] = glyph;
  ++glyphs;
  touchedRows.insert(row_);
  if (column_ == columns_) {
    atMargin_ = true;
  } else {
    ++column_;
  }
}

void TerminalScreen::lineFeed() {
  atMargin_ = false;
  if (row_ < rows_) {
    ++row_;
    return;
  }
  // On the last row the screen scrolls instead: the top row is lost, a blank one joins at the
  // bottom, and the cursor keeps its row and column.
  cells_.erase(cells_.begin());
  cells_.emplace_back(columns_, U' ');
  ++scrolls;
}

}  // namespace decktag
