#include "lsp/protocol_ranges.h"

#include <algorithm>

namespace decktag {

// Objects are filled member by member: a value in an initializer list
// is copied, and a deck's diagnostics make many of them.
Json ProtocolRanges::position(TextPosition place) const {
  const ClientPosition at =
      document_.positionOf(place.line, place.column, encoding_);
  Json position = Json::object();
  position["line"] = at.line;
  position["character"] = at.character;
  return position;
}

Json ProtocolRanges::range(TextPosition start, TextPosition end) const {
  Json range = Json::object();
  range["start"] = position(start);
  range["end"] = position(end);
  return range;
}

Json ProtocolRanges::lineRange(std::size_t line) const {
  line = std::min(line, document_.lineCount() - 1);
  return range(TextPosition{line, 0},
               TextPosition{line, document_.line(line).size()});
}

std::size_t ProtocolRanges::byteColumn(ClientPosition position) const {
  if (position.line >= document_.lineCount()) return 0;
  return line_columns::byteColumnOf(document_.line(position.line),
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
