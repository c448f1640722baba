#ifndef DECKTAG_LSP_PROTOCOL_RANGES_H_
#define DECKTAG_LSP_PROTOCOL_RANGES_H_

#include "analysis/editor_lines.h"
#include "lsp/json_rpc.h"
#include "lsp/position_encoding.h"
#include "lsp/text_document.h"

namespace decktag {

// The protocol's positions and ranges of places in a deck text, which
// the analysis gives in bytes of editor lines.
class ProtocolRanges {
 public:
  ProtocolRanges(const TextDocument& document, PositionEncoding encoding)
      : document_(document), encoding_(encoding) {}

  Json position(TextPosition place) const;
  Json range(TextPosition start, TextPosition end) const;
  Json range(const TextRange& range) const {
    return this->range(range.start, range.end);
  }
  // The whole of editor line `line`, its line end left out.
  Json lineRange(std::size_t line) const;
  // The byte column of a client's position on its line.
  std::size_t byteColumn(ClientPosition position) const;
  // A client's position as sent, or nothing when it is no position.
  static std::optional<ClientPosition> positionOf(const Json& value);

 private:
  const TextDocument& document_;
  PositionEncoding encoding_;
};

}  // namespace decktag

#endif  // DECKTAG_LSP_PROTOCOL_RANGES_H_
