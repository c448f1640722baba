/*
 * Converts columns in both directions. A UTF-8 file shares the editor line's bytes, so that case
 * is delegated; otherwise both methods walk the line sequence by sequence, counting one file byte
 * for each.
 */
#include "lsp/deck_columns.h"

namespace decktag {

std::size_t DeckColumns::charactersBefore(std::string_view line,
                                          std::size_t byteColumn) const {
  if (deck_ == DeckEncoding::kUtf8) {
    return line_columns::charactersBefore(line, byteColumn, client_);
  }
  // One byte of the file for each character of the editor's line.
  std::size_t characters = 0;
  std::size_t at = 0;
  // Stops at the line's end too, so column 9 of a four-character line counts four.
  for (std::size_t column = 0; column < byteColumn && at < line.size();
       ++column) {
    const std::size_t length = line_columns::sequenceLength(line, at);
    characters += line_columns::charactersIn(length, client_);
    at += length;
  }
  return characters;
}

std::size_t DeckColumns::byteColumnOf(std::string_view line,
                                      std::size_t character) const {
  if (deck_ == DeckEncoding::kUtf8) {
    return line_columns::byteColumnOf(line, character, client_);
  }
  std::size_t characters = 0;
  std::size_t at = 0;
  std::size_t column = 0;
  while (at < line.size()) {
    const std::size_t length = line_columns::sequenceLength(line, at);
    const std::size_t counted = line_columns::charactersIn(length, client_);
    // A character that would pass the target is not entered: with 2 units counted and a surrogate
    // pair next, target 3 stays at column 2.
    if (characters + counted > character) break;
    characters += counted;
    at += length;
    ++column;
  }
  return column;
}

}  // namespace decktag
