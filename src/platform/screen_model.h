#ifndef DECKTAG_PLATFORM_SCREEN_MODEL_H_
#define DECKTAG_PLATFORM_SCREEN_MODEL_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace decktag {

// The 80x25 text screen as bytes, one per cell, with its cursor. Rows 1
// to 24 scroll together; row 25 lies below them and never scrolls.
// After column 80 the cursor waits past the end of its row (pending
// wrap) until the next byte or line end moves it on.
class ScreenModel {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;
  static constexpr int kScrollRows = 24;

  ScreenModel();

  // Blanks rows 1 to 24 and puts the cursor on row 1, column 1.
  void clear();
  // Row and column must lie within the screen; the caller checks.
  void moveTo(int row, int column);
  void put(unsigned char byte);
  void write(std::string_view bytes);
  void endLine();
  // The same as moveTo(row, 1), write(text) and endLine(), in one piece
  // for text that fits into the row. The row must lie within the screen.
  void writeLine(int row, std::string_view text);

  int row() const { return row_; }
  int column() const { return column_; }
  bool pendingWrap() const { return pendingWrap_; }
  // Room left on the cursor's row: 0 while a wrap is pending.
  int roomInRow() const;

  unsigned char cell(int row, int column) const;
  // The 80 bytes of a row.
  std::string_view rowText(int row) const;
  // A row without its trailing blanks, convenient in tests.
  std::string trimmedRow(int row) const;

  // Counts every change of cells or cursor, so a renderer can tell
  // whether anything is left to draw.
  std::uint64_t revision() const { return revision_; }

 private:
  // Out of line: kept in place, the move of 23 rows would make every
  // line end too large to be put where it is called.
  [[gnu::noinline]] void scrollUp();

  std::array<std::array<char, kColumns>, kRows> cells_;
  int row_ = 1;
  int column_ = 1;
  bool pendingWrap_ = false;
  std::uint64_t revision_ = 0;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_SCREEN_MODEL_H_
