#include "lsp/protocol_ranges.h"

namespace decktag {

Json ProtocolRanges::position(TextPosition place) const {
  const ClientPosition at =
      document_.positionOf(place.line, place.column, encoding_);
  return Json{{"line", at.line}, {"character", at.character}};
}

Json ProtocolRanges::range(TextPosition start, TextPosition end) const {
  return Json{{"start", position(start)}, {"end", position(end)}};
}

Json ProtocolRanges::lineRange(std::size_t line) const {
  return range(TextPosition{line, 0},
               TextPosition{line, document_.line(line).size()});
}

std::size_t ProtocolRanges::byteColumn(ClientPosition position) const {
  if (position.line >= document_.lineCount()) return 0;
  return LineColumns::byteColumnOf(document_.line(position.line),
                                   position.character, encoding_);
}

std::optional<ClientPosition> ProtocolRanges::positionOf(const Json& value) {
  std::optional<std::uint64_t> line = countMember(value, "line");
  std::optional<std::uint64_t> character = countMember(value, "character");
  if (!line || !character) return std::nullopt;
  return ClientPosition{static_cast<std::size_t>(*line),
                        static_cast<std::size_t>(*character)};
}

}  // namespace decktag
