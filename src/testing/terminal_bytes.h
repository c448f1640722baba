#ifndef DECKTAG_TESTING_TERMINAL_BYTES_H_
#define DECKTAG_TESTING_TERMINAL_BYTES_H_

#include <cstddef>
#include <optional>
#include <string_view>

namespace decktag {

// What decktag may send to a terminal: its own escape sequences (cursor
// shown or hidden, automatic margins off or on, home, erase the screen,
// a cursor move), the beep, carriage return and line feed, printable
// ASCII and the UTF-8 glyphs it draws for the other bytes. A card's own
// bytes must never reach the terminal as anything else.
//
// Returns the offset of the first byte that is none of these.
inline std::optional<std::size_t> firstForeignByte(std::string_view bytes) {
  auto digitsAt = [&bytes](std::size_t at) {
    std::size_t end = at;
    while (end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9') ++end;
    return end - at;
  };
  // The length of the renderer's sequence that starts at `at`, or 0.
  auto ownSequenceAt = [&](std::size_t at) -> std::size_t {
    for (std::string_view fixed :
         {"\x1b[?25l", "\x1b[?25h", "\x1b[?7l", "\x1b[?7h", "\x1b[2J"}) {
      if (bytes.substr(at, fixed.size()) == fixed) return fixed.size();
    }
    if (bytes.substr(at, 2) != "\x1b[") return 0;
    std::size_t p = at + 2;
    if (p < bytes.size() && bytes[p] == 'H') return 3;
    const std::size_t row = digitsAt(p);
    p += row;
    if (row == 0 || p >= bytes.size() || bytes[p] != ';') return 0;
    ++p;
    const std::size_t column = digitsAt(p);
    p += column;
    if (column == 0 || p >= bytes.size() || bytes[p] != 'H') return 0;
    return p + 1 - at;
  };
  // The length of a well-formed UTF-8 glyph of two or three bytes at
  // `at` that is no C1 control, or 0.
  auto glyphAt = [&bytes](std::size_t at) -> std::size_t {
    auto byte = [&bytes](std::size_t i) {
      return static_cast<unsigned char>(bytes[i]);
    };
    auto continuation = [&](std::size_t i) {
      return i < bytes.size() && (byte(i) & 0xC0) == 0x80;
    };
    const unsigned char lead = byte(at);
    if ((lead & 0xE0) == 0xC0 && continuation(at + 1)) {
      const unsigned value = (lead & 0x1Fu) << 6 | (byte(at + 1) & 0x3Fu);
      return value >= 0xA0 ? 2 : 0;
    }
    if ((lead & 0xF0) == 0xE0 && continuation(at + 1) && continuation(at + 2)) {
      const unsigned value = (lead & 0x0Fu) << 12 |
                             (byte(at + 1) & 0x3Fu) << 6 |
                             (byte(at + 2) & 0x3Fu);
      const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
      return value >= 0x800 && !surrogate ? 3 : 0;
    }
    return 0;
  };

  std::size_t at = 0;
  while (at < bytes.size()) {
    const unsigned char c = static_cast<unsigned char>(bytes[at]);
    std::size_t length = 0;
    if (c == 0x1B) {
      length = ownSequenceAt(at);
    } else if (c == '\a' || c == '\r' || c == '\n' || (c >= 0x20 && c < 0x7F)) {
      length = 1;
    } else if (c >= 0x80) {
      length = glyphAt(at);
    }
    if (length == 0) return at;
    at += length;
  }
  return std::nullopt;
}

}  // namespace decktag

#endif  // DECKTAG_TESTING_TERMINAL_BYTES_H_
