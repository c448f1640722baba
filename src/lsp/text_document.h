#ifndef DECKTAG_LSP_TEXT_DOCUMENT_H_
#define DECKTAG_LSP_TEXT_DOCUMENT_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/position_encoding.h"

namespace decktag {

// A position as the client sends it: the line from 0 and the character
// on it, counted in the session's encoding.
struct ClientPosition {
  std::size_t line = 0;
  std::size_t character = 0;
  friend bool operator==(const ClientPosition&,
                         const ClientPosition&) = default;
};

// The text of an open deck as the editor holds it, with its version.
// The editor's lines end at a carriage return, a line feed, or the two
// together.
class TextDocument {
 public:
  TextDocument(std::string text, std::int64_t version);

  const std::string& text() const { return text_; }
  std::int64_t version() const { return version_; }
  void setVersion(std::int64_t version) { version_ = version; }

  std::size_t lineCount() const { return lineStarts_.size(); }
  // Line `line` (below lineCount()) without its line end.
  std::string_view line(std::size_t line) const;

  // The byte offset of a client's position. A character past the end of
  // its line is the line's end; a line past the last is the text's end.
  std::size_t offsetOf(ClientPosition position,
                       PositionEncoding encoding) const;
  // The client's position of byte `byteColumn` of line `line`.
  ClientPosition positionOf(std::size_t line, std::size_t byteColumn,
                            PositionEncoding encoding) const;

  // Replaces the bytes from `from` to `to` (offsets, from <= to) by
  // `replacement`.
  void replace(std::size_t from, std::size_t to, std::string_view replacement);
  void replaceAll(std::string text);

 private:
  void findLines();
  // Whether an editor line starts at `offset` (from 1 to the size).
  bool startsLine(std::size_t offset) const;

  std::string text_;
  std::int64_t version_;
  std::vector<std::size_t> lineStarts_;
};

}  // namespace decktag

#endif  // DECKTAG_LSP_TEXT_DOCUMENT_H_
