/*
 * Converts between byte offsets and client character counts by walking a line from its start, one
 * sequence at a time. sequenceLength decides where each step ends and charactersIn how much it
 * counts. Both directions, and the replacement of bad bytes, take the same steps, so their counts
 * agree.
 */
#include "lsp/position_encoding.h"

#include <algorithm>

namespace decktag {

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::size_t line_columns::sequenceLength(std::string_view text,
                                         std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 1;
  // Bounds of the second byte, narrowed below for some leads to shut out overlong forms (E0, F0),
  // surrogates (ED) and code points above U+10FFFF (F4).
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 1;
  }
  // A sequence cut off by the end of the text leaves its lead counting alone; this also keeps the
  // reads below within the text.
  if (at + length > text.size()) return 1;
  const auto second = static_cast<unsigned char>(text[at + 1]);
  if (second < low || second > high) return 1;
  for (std::size_t i = 2; i < length; ++i) {
    if (!isContinuation(static_cast<unsigned char>(text[at + i]))) return 1;
  }
  return length;
}

std::size_t line_columns::charactersIn(std::size_t length,
                                       PositionEncoding encoding) {
  if (encoding == PositionEncoding::kUtf8) return length;
  // Only four-byte sequences encode code points above U+FFFF, which take two UTF-16 units.
  return length == 4 ? 2 : 1;
}

std::string_view encodingName(PositionEncoding encoding) {
  return encoding == PositionEncoding::kUtf8 ? "utf-8" : "utf-16";
}

std::size_t line_columns::charactersBefore(std::string_view line,
                                           std::size_t byteColumn,
                                           PositionEncoding encoding) {
  byteColumn = std::min(byteColumn, line.size());
  if (encoding == PositionEncoding::kUtf8) return byteColumn;
  std::size_t characters = 0;
  std::size_t at = 0;
  // A column inside a sequence counts the whole of it: byte 2 of a line that begins with a
  // four-byte character gives 2 units.
  while (at < byteColumn) {
    const std::size_t length = line_columns::sequenceLength(line, at);
    characters += line_columns::charactersIn(length, encoding);
    at += length;
  }
  return characters;
}

std::size_t line_columns::byteColumnOf(std::string_view line,
                                       std::size_t character,
                                       PositionEncoding encoding) {
  std::size_t characters = 0;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t length = line_columns::sequenceLength(line, at);
    const std::size_t counted = line_columns::charactersIn(length, encoding);
    // Stops before a sequence that would pass the target: with 3 units counted and a four-byte
    // character at byte 6, character 4 gives 3 + 2 > 4, so the answer is 6.
    if (characters + counted > character) break;
    characters += counted;
    at += length;
  }
  return at;
}

std::string withBadBytesReplaced(std::string_view text) {
  constexpr std::string_view kReplacement = "\xef\xbf\xbd";
  std::string replaced;
  replaced.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const std::size_t length = line_columns::sequenceLength(text, at);
    // Length 1 is also that of ASCII, so the high bit tells a bad byte apart.
    if (length == 1 && byte >= 0x80) {
      replaced += kReplacement;
    } else {
      replaced.append(text, at, length);
    }
    at += length;
  }
  return replaced;
}

}  // namespace decktag
