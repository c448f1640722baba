#ifndef DECKTAG_TESTING_TERMINAL_SCREEN_H_
#define DECKTAG_TESTING_TERMINAL_SCREEN_H_

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace decktag {

// A terminal that understands only what decktag may send it: cursor
// positioning, clearing the screen, the cursor and margin modes, BEL,
// CR, LF, printable ASCII and UTF-8 glyphs. It plays the bytes onto a
// grid of cells, one cell per glyph, so that tests read the screen as a
// person sees it. Anything else, and any glyph that would land past the
// right edge, is noted as a fault rather than guessed at.
class TerminalScreen {
 public:
  // The size of the terminal unless a test says otherwise.
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;

  explicit TerminalScreen(int rows = kRows, int columns = kColumns);

  // A terminal window resized: the cells kept where they still fit.
  void resize(int rows, int columns);
  void feed(std::string_view bytes);

  // A row of cells, as wide as the terminal.
  const std::u32string& row(int row) const { return cells_[row - 1]; }
  // A row as UTF-8, without its trailing blanks.
  std::string text(int row) const;
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }

  int beeps = 0;
  int clears = 0;
  // Rows that left the top of the screen by a line feed on the last row.
  int scrolls = 0;
  // Glyphs drawn and the rows they were drawn on, since resetCounts.
  int glyphs = 0;
  std::set<int> touchedRows;
  std::vector<std::string> faults;

  void resetCounts();

 private:
  std::size_t take(std::string_view bytes, std::size_t i);
  std::size_t sequence(std::string_view bytes, std::size_t i);
  std::size_t utf8(std::string_view bytes, std::size_t i);
  void moveTo(const std::string& params);
  void put(char32_t glyph);
  void lineFeed();

  int rows_ = 0;
  int columns_ = 0;
  std::vector<std::u32string> cells_;
  int row_ = 1;
  int column_ = 1;
  bool atMargin_ = false;
  bool autoWrap_ = true;
};

}  // namespace decktag

#endif  // DECKTAG_TESTING_TERMINAL_SCREEN_H_
