#ifndef DECKTAG_LSP_DECK_COLUMNS_H_
#define DECKTAG_LSP_DECK_COLUMNS_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "lsp/deck_encoding.h"
#include "lsp/position_encoding.h"

namespace decktag {

// Between the columns of a line of the deck's file, in bytes as decktag
// reads them, and the characters a client counts on the editor's line
// of it. The file's lines are the editor's lines, as every line end is
// one byte a character in either encoding; within a line, a UTF-8 file
// has the bytes of the editor's line, a one-byte-a-character file one
// byte for each of its characters.
class DeckColumns {
 public:
  DeckColumns(DeckEncoding deck, PositionEncoding client)
      : deck_(deck), client_(client) {}

  DeckEncoding deck() const { return deck_; }
  PositionEncoding client() const { return client_; }

  // How many of the client's characters stand before byte `byteColumn`
  // of the file's line whose editor text is `line`; a column past the
  // line's end is its end.
  std::size_t charactersBefore(std::string_view line,
                               std::size_t byteColumn) const;
  // The byte of that file's line where the client's character
  // `character` begins: the line's end for a character past it, and the
  // start of the character for a place inside one (the second unit of a
  // surrogate pair, a byte within a sequence).
  std::size_t byteColumnOf(std::string_view line, std::size_t character) const;
  // The editor's text of bytes of the file: for a UTF-8 file the bytes
  // themselves, not copied.
  std::string textOf(std::string bytes) const {
    if (deck_ == DeckEncoding::kUtf8) return bytes;
    return deck_encoding::textOf(bytes, deck_);
  }

 private:
  DeckEncoding deck_;
  PositionEncoding client_;
};

}  // namespace decktag

#endif  // DECKTAG_LSP_DECK_COLUMNS_H_
