/*
 * Translates places given as line and byte column into the client's positions and back, and reads
 * and writes those positions and ranges as JSON. Outgoing lines are clamped to the document;
 * incoming JSON yields nothing unless each needed member can be read.
 */
#include "lsp/protocol_ranges.h"

#include <algorithm>

namespace decktag {

namespace {

std::optional<ClientPosition> positionOf(const Json* value) {
  if (!value) return std::nullopt;
  std::optional<std::uint64_t> line = countMember(*value, "line");
  std::optional<std::uint64_t> character = countMember(*value, "character");
  if (!line || !character) return std::nullopt;
  return ClientPosition{static_cast<std::size_t>(*line),
                        static_cast<std::size_t>(*character)};
}

}  // namespace

ClientPosition ProtocolRanges::position(TextPosition place) const {
  // A line past the last is the end of the text.
  if (place.line >= document_.lineCount()) {
    place = TextPosition{document_.lineCount() - 1, std::string_view::npos};
  }
  return ClientPosition{
      place.line,
      columns_.charactersBefore(document_.line(place.line), place.column)};
}

ClientRange ProtocolRanges::range(TextPosition start, TextPosition end) const {
  return ClientRange{position(start), position(end)};
}

ClientRange ProtocolRanges::lineRange(std::size_t line) const {
  // Clamped here, before position sees it, so that a line past the last gives the whole last line
  // and not an empty range at its end.
  line = std::min(line, document_.lineCount() - 1);
  return range(TextPosition{line, 0},
               TextPosition{line, std::string_view::npos});
}

std::size_t ProtocolRanges::byteColumn(ClientPosition position) const {
  // 0 is also a real column, so a caller that must tell the two apart has to check the line
  // itself.
  if (position.line >= document_.lineCount()) return 0;
  return columns_.byteColumnOf(document_.line(position.line),
                               position.character);
}

std::optional<ClientPosition> positionMember(const Json& value,
                                             std::string_view name) {
  return positionOf(objectMember(value, name));
}

std::optional<ClientRange> rangeMember(const Json& value,
                                       std::string_view name) {
  const Json* range = member(value, name);
  if (!range) return std::nullopt;
  std::optional<ClientPosition> start = positionMember(*range, "start");
  std::optional<ClientPosition> end = positionMember(*range, "end");
  // Both ends must be readable, but their order is not checked: a reversed range is returned as
  // sent.
  if (!start || !end) return std::nullopt;
  return ClientRange{*start, *end};
}

// Objects are filled member by member, each made in its place: a value
// in an initializer list is copied, and a deck's diagnostics make many
// of them.
Json positionJson(ClientPosition position) {
  Json json = Json::object();
  json.emplace("line", position.line);
  json.emplace("character", position.character);
  return json;
}

Json rangeJson(const ClientRange& range) {
  Json json = Json::object();
  json.emplace("start", positionJson(range.start));
  json.emplace("end", positionJson(range.end));
  return json;
}

}  // namespace decktag
