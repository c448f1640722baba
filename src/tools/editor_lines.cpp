/*
 * Turns byte offsets into zero-based lines and columns: the constructor records where lines start,
 * and positionOf searches that ascending list.
 */
#include "tools/editor_lines.h"

#include <algorithm>

namespace decktag {

EditorLines::EditorLines(std::string_view text) {
  starts_.push_back(0);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Skipping the LF makes CR LF one line end; c still holds the CR, so "A\r\nB" gives starts 0
    // and 3.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    if (c == '\r' || c == '\n') starts_.push_back(i + 1);
  }
}

TextPosition EditorLines::positionOf(std::size_t offset) const {
  // The first start is 0, so there is always an entry before the one found.
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
  const std::size_t line =
      static_cast<std::size_t>(after - starts_.begin()) - 1;
  return {line, offset - starts_[line]};
}

}  // namespace decktag
