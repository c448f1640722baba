/*
 * The constructor scans the text once and stores the offset where each line starts; both lookups
 * work from that sorted table alone, so the text need not outlive the object.
 */
#include "analysis/editor_lines.h"

#include <algorithm>
#include <cstring>

namespace decktag {

EditorLines::EditorLines(std::string_view text) {
  starts_.push_back(0);
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  // The next carriage return and the next line feed, found a run at a
  // time.
  const char* nextReturn = find(begin, end, '\r');
  const char* nextFeed = find(begin, end, '\n');
  for (const char* at = begin; at < end;) {
    // A search is repeated only once its result is passed, and one that reached the end stays
    // there, so a text without returns is not searched for them at every line.
    if (nextReturn < at) nextReturn = find(at, end, '\r');
    if (nextFeed < at) nextFeed = find(at, end, '\n');
    const char* lineEnd = std::min(nextReturn, nextFeed);
    if (lineEnd == end) break;
    at = lineEnd + 1;
    // In "A\r\nB" the return at 1 takes the feed along, giving start 3.
    if (*lineEnd == '\r' && at < end && *at == '\n') ++at;
    starts_.push_back(static_cast<std::size_t>(at - begin));
  }
}

const char* EditorLines::find(const char* from, const char* end, char c) {
  const void* found =
      std::memchr(from, c, static_cast<std::size_t>(end - from));
  return found == nullptr ? end : static_cast<const char*>(found);
}

TextPosition EditorLines::positionOf(std::size_t offset,
                                     TextPosition near) const {
  const std::size_t next = near.line + 1;
  const std::size_t lineStart = starts_[near.line];
  // near.line must be below count(). The last line has no next start to compare with.
  if (offset >= lineStart &&
      (next == starts_.size() || offset < starts_[next])) {
    return {near.line, offset - lineStart};
  }
  return positionOf(offset);
}

TextPosition EditorLines::positionOf(std::size_t offset) const {
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
  const std::size_t line =
      static_cast<std::size_t>(after - starts_.begin()) - 1;
  return {line, offset - starts_[line]};
}

}  // namespace decktag
