/*
 * Keeps a text together with the offsets at which its lines start, and converts between offsets
 * and client positions through them. The starts ascend, begin with 0 and are never empty, so even
 * an empty text has one line. findLines builds them from the whole text, while replace mends only
 * those near the edit; the lookups rely on both leaving them exact.
 */
#include "lsp/text_document.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace decktag {

TextDocument::TextDocument(std::string text, std::int64_t version)
    : text_(std::move(text)), version_(version) {
  findLines();
}

void TextDocument::findLines() {
  lineStarts_.assign(1, 0);
  const char* begin = text_.data();
  const char* end = begin + text_.size();
  const char* at = begin;
  while (at < end) {
    // The carriage return is sought only up to the next line feed, so whichever is found first
    // ends the line. "a\r\nb\n" gives the starts 0, 3 and 5, the last one an empty line.
    const char* lineFeed =
        static_cast<const char*>(std::memchr(at, '\n', end - at));
    const char* carriageReturn = static_cast<const char*>(
        std::memchr(at, '\r', (lineFeed ? lineFeed : end) - at));
    const char* lineEnd = carriageReturn ? carriageReturn : lineFeed;
    if (!lineEnd) break;
    at = lineEnd + 1;
    if (*lineEnd == '\r' && at < end && *at == '\n') ++at;
    lineStarts_.push_back(static_cast<std::size_t>(at - begin));
  }
}

std::string_view TextDocument::line(std::size_t line) const {
  const std::size_t start = lineStarts_[line];
  std::size_t end = text_.size();
  if (line + 1 < lineStarts_.size()) {
    // Every line but the last ends with its line end: a carriage return,
    // a line feed, or the two together.
    end = lineStarts_[line + 1];
    if (text_[end - 1] == '\n') --end;
    // The check against start matters for a text that begins with a line feed: end is 0 by then,
    // and end - 1 would wrap.
    if (end > start && text_[end - 1] == '\r') --end;
  }
  return std::string_view(text_).substr(start, end - start);
}

std::size_t TextDocument::offsetOf(ClientPosition position,
                                   PositionEncoding encoding) const {
  if (position.line >= lineStarts_.size()) return text_.size();
  return lineStarts_[position.line] +
         line_columns::byteColumnOf(line(position.line), position.character,
                                    encoding);
}

ClientPosition TextDocument::positionOf(std::size_t line,
                                        std::size_t byteColumn,
                                        PositionEncoding encoding) const {
  if (line >= lineStarts_.size()) {
    line = lineStarts_.size() - 1;
    byteColumn = this->line(line).size();
  }
  return ClientPosition{line, line_columns::charactersBefore(
                                  this->line(line), byteColumn, encoding)};
}

bool TextDocument::startsLine(std::size_t offset) const {
  // The offset must be from 1 to the text's size, as the byte before it is read. Between a
  // carriage return and its line feed no line starts.
  const char before = text_[offset - 1];
  return before == '\n' ||
         (before == '\r' && (offset == text_.size() || text_[offset] != '\n'));
}

void TextDocument::replace(std::size_t from, std::size_t to,
                           std::string_view replacement) {
  from = std::min(from, text_.size());
  to = std::clamp(to, from, text_.size());
  text_.replace(from, to - from, replacement);
  // Whether a line starts at an offset depends on the two bytes before
  // and at it: the starts from `from` to one past the replaced bytes are
  // found anew, those before are kept and those after moved along.
  const std::size_t newEnd = from + replacement.size();
  // The search skips the first entry, as a line starts at 0 whatever the edit does.
  const auto first =
      std::lower_bound(lineStarts_.begin() + 1, lineStarts_.end(), from);
  const auto last = std::upper_bound(first, lineStarts_.end(), to + 1);
  // Wraps when the text shrinks, and the unsigned addition wraps back: from 3 to 2 still moves
  // each later start down by one.
  const std::size_t moved = newEnd - to;
  for (auto start = last; start != lineStarts_.end(); ++start) *start += moved;
  std::vector<std::size_t> found;
  // Removing the line feed of "a\r\nb" shows why the edges are tested again: the start at 3 is
  // erased, and the carriage return left alone now makes one at 2.
  for (std::size_t at = std::max<std::size_t>(from, 1);
       at <= std::min(newEnd + 1, text_.size()); ++at) {
    if (startsLine(at)) found.push_back(at);
  }
  const auto place = lineStarts_.erase(first, last);
  // What was found lies between the kept and the moved starts and is ascending itself, so the list
  // stays sorted for the binary searches.
  lineStarts_.insert(place, found.begin(), found.end());
}

void TextDocument::replaceAll(std::string text) {
  text_ = std::move(text);
  findLines();
}

}  // namespace decktag
