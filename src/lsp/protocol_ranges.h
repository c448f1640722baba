#ifndef DECKTAG_LSP_PROTOCOL_RANGES_H_
#define DECKTAG_LSP_PROTOCOL_RANGES_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "analysis/editor_lines.h"
#include "lsp/deck_columns.h"
#include "lsp/json_rpc.h"
#include "lsp/position_encoding.h"
#include "lsp/text_document.h"

namespace decktag {

// A stretch of text as the client counts it: from `start` up to, not
// including, `end`.
struct ClientRange {
  ClientPosition start;
  ClientPosition end;
  friend bool operator==(const ClientRange&, const ClientRange&) = default;
};

// The client's positions and ranges of places in a deck, which the
// analysis gives in bytes of the deck's file on editor lines, and the
// client's text of the file's bytes; `document` is the editor's text.
class ProtocolRanges {
 public:
  ProtocolRanges(const TextDocument& document, DeckColumns columns)
      : document_(document), columns_(columns) {}

  ClientPosition position(TextPosition place) const;
  ClientRange range(TextPosition start, TextPosition end) const;
  ClientRange range(const TextRange& range) const {
    return this->range(range.start, range.end);
  }
  // The whole of editor line `line`, its line end left out.
  ClientRange lineRange(std::size_t line) const;
  // The byte column of a client's position on its line.
  std::size_t byteColumn(ClientPosition position) const;
  // The editor's text of bytes of the deck's file, for a name or card
  // text the client is shown or a key it is to insert.
  std::string text(std::string bytes) const {
    return columns_.textOf(std::move(bytes));
  }

 private:
  const TextDocument& document_;
  DeckColumns columns_;
};

// The member `name` of `value` as a position ({"line", "character"},
// whole numbers from 0 up) or a range ({"start", "end"}, positions);
// nothing when it is none.
std::optional<ClientPosition> positionMember(const Json& value,
                                             std::string_view name);
std::optional<ClientRange> rangeMember(const Json& value,
                                       std::string_view name);

Json positionJson(ClientPosition position);
Json rangeJson(const ClientRange& range);

}  // namespace decktag

#endif  // DECKTAG_LSP_PROTOCOL_RANGES_H_
