#ifndef DECKTAG_TESTS_TERMINAL_SCREEN_H_
#define DECKTAG_TESTS_TERMINAL_SCREEN_H_

#include <string>
#include <string_view>
#include <vector>

namespace decktag::blackbox {

// Plays what a program wrote to an 80x25 terminal onto a grid of cells,
// understanding the common cursor, erase and scroll sequences, so that
// tests can read the screen as a person sees it. One cell per character:
// a UTF-8 sequence takes one cell. Sequences it does not know are
// counted, not guessed at.
class TerminalScreen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;

  TerminalScreen();

  void play(std::string_view bytes);

  // A row without its trailing blanks, as UTF-8.
  std::string row(int row) const;
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  int unknownSequences() const { return unknown_; }

 private:
  void put(std::string glyph);
  void lineFeed();
  void scrollUp(int top, int bottom);
  void control(char final, const std::string& parameters);
  int parameter(const std::string& parameters, std::size_t index,
                int fallback) const;

  std::vector<std::vector<std::string>> cells_;
  int row_ = 1;
  int column_ = 1;
  bool pendingWrap_ = false;
  int top_ = 1;
  int bottom_ = kRows;
  int savedRow_ = 1;
  int savedColumn_ = 1;
  int unknown_ = 0;
};

}  // namespace decktag::blackbox

#endif  // DECKTAG_TESTS_TERMINAL_SCREEN_H_
