#include "lsp/deck_encoding.h"

#include "lsp/position_encoding.h"

namespace decktag {

namespace {

constexpr std::string_view kUtf8Name = "utf-8";
constexpr std::string_view kLatin1Name = "latin-1";
// Past every character a one-byte-a-character file has a byte of.
constexpr char32_t kNoByte = 0x100;

// The code point of the well-formed sequence of `length` bytes at the
// start of `sequence`.
char32_t codePointOf(std::string_view sequence, std::size_t length) {
  static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t point = static_cast<unsigned char>(sequence[0]) & kLeadBits[length];
  for (std::size_t i = 1; i < length; ++i) {
    point = (point << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
  }
  return point;
}

}  // namespace

std::string_view deck_encoding::nameOf(DeckEncoding encoding) {
  return encoding == DeckEncoding::kLatin1 ? kLatin1Name : kUtf8Name;
}

std::optional<DeckEncoding> deck_encoding::named(std::string_view name) {
  if (name == kUtf8Name) return DeckEncoding::kUtf8;
  if (name == kLatin1Name) return DeckEncoding::kLatin1;
  return std::nullopt;
}

std::string deck_encoding::latin1BytesOf(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    // ASCII, most of a deck, is its own bytes: copied a run at a time.
    const std::size_t run = at;
    while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
    }
    bytes.append(text, run, at - run);
    if (at == text.size()) break;
    const std::size_t length = line_columns::sequenceLength(text, at);
    const char32_t point =
        length == 1 ? kNoByte : codePointOf(text.substr(at), length);
    bytes += point <= 0xFF ? static_cast<char>(point) : kUnmappedByte;
    at += length;
  }
  return bytes;
}

std::string deck_encoding::textOf(std::string_view bytes,
                                  DeckEncoding encoding) {
  if (encoding == DeckEncoding::kUtf8) return std::string(bytes);
  std::string text;
  text.reserve(bytes.size());
  for (const char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    if (value < 0x80) {
      text += byte;
    } else {
      text += static_cast<char>(0xC0 | (value >> 6));
      text += static_cast<char>(0x80 | (value & 0x3F));
    }
  }
  return text;
}

}  // namespace decktag
