#ifndef DECKTAG_LSP_PROTOCOL_RANGES_H_
#define DECKTAG_LSP_PROTOCOL_RANGES_H_

#include <cstddef>
#include <optional>
#include <string_view>

#include "analysis/editor_lines.h"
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

// The client's positions and ranges of places in a deck text, which the
// analysis gives in bytes of editor lines.
class ProtocolRanges {
 public:
  ProtocolRanges(const TextDocument& document, PositionEncoding encoding)
      : document_(document), encoding_(encoding) {}

  ClientPosition position(TextPosition place) const;
  ClientRange range(TextPosition start, TextPosition end) const;
  ClientRange range(const TextRange& range) const {
    return this->range(range.start, range.end);
  }
  // The whole of editor line `line`, its line end left out.
  ClientRange lineRange(std::size_t line) const;
  // The byte column of a client's position on its line.
  std::size_t byteColumn(ClientPosition position) const;

 private:
  const TextDocument& document_;
  PositionEncoding encoding_;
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
