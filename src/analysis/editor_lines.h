#ifndef DECKTAG_ANALYSIS_EDITOR_LINES_H_
#define DECKTAG_ANALYSIS_EDITOR_LINES_H_

#include <cstddef>
#include <string_view>
#include <vector>

namespace decktag {

// A place in a deck text as an editor counts it: the line from 0 and
// the byte within the line from 0.
struct TextPosition {
  std::size_t line = 0;
  std::size_t column = 0;
  friend bool operator==(const TextPosition&, const TextPosition&) = default;
};

// From `start` up to, not including, `end`.
struct TextRange {
  TextPosition start;
  TextPosition end;
  friend bool operator==(const TextRange&, const TextRange&) = default;
};

// The lines of a text as an editor splits it, which is not how decktag
// splits a deck: an editor ends a line at every carriage return and at
// every line feed, a carriage return and a line feed right after it
// ending one line together.
class EditorLines {
 public:
  explicit EditorLines(std::string_view text);

  // At least 1: an empty text is one empty line, and a text that ends
  // with a line end has an empty line after it.
  std::size_t count() const { return starts_.size(); }
  // Where line `line` (from 0, below count()) starts in the text.
  std::size_t start(std::size_t line) const { return starts_[line]; }
  // The line and column of the byte at `offset` (up to the text's
  // size). The line end is part of the line it ends.
  TextPosition positionOf(std::size_t offset) const;
  // The same, found at once when the offset lies on the line of `near`,
  // a position of this text.
  TextPosition positionOf(std::size_t offset, TextPosition near) const;

 private:
  // Where `c` first stands in [from, end), or end.
  static const char* find(const char* from, const char* end, char c);

  std::vector<std::size_t> starts_;
};

}  // namespace decktag

#endif  // DECKTAG_ANALYSIS_EDITOR_LINES_H_
