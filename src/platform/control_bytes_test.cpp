#include "platform/control_bytes.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace decktag {
namespace {

using std::string_literals::operator""s;

TEST(ControlBytesTest, QuotesWhatATerminalActsOnAndKeepsWhatItShows) {
  const struct {
    std::string text;
    std::string quoted;
  } cases[] = {
      {"", ""},
      {"DECK.DCK", "DECK.DCK"},
      {"C:\\DECKS\\IN.DCK \"x\" ~", "C:\\DECKS\\IN.DCK \"x\" ~"},
      // A window title, a cleared screen, a query, a line end.
      {"NOPE\x1B]0;PWN\a\x1B[2J.DCK", R"(NOPE\x1B]0;PWN\x07\x1B[2J.DCK)"},
      {"\x1B[6n\r\n\t\0"s, R"(\x1B[6n\x0D\x0A\x09\x00)"},
      {"\x7F\x1F", R"(\x7F\x1F)"},
      // Raw C1: CSI, OSC, DCS, string terminator, NEL.
      {"\x9B"
       "2J\x9D"
       "0;T\x9C\x90\x85\x80\x9F",
       R"(\x9B2J\x9D0;T\x9C\x90\x85\x80\x9F)"},
      // C1 written in UTF-8.
      {"\xC2\x9B"
       "2J\xC2\x80\xC2\x9F",
       R"(\xC2\x9B2J\xC2\x80\xC2\x9F)"},
      // Readable UTF-8: no-break space, e acute, euro sign, a character
      // past the basic plane, the last code point.
      {"\xC2\xA0\xC3\xA9\xE2\x82\xAC\xF0\x9F\x83\x8F\xF4\x8F\xBF\xBF",
       "\xC2\xA0\xC3\xA9\xE2\x82\xAC\xF0\x9F\x83\x8F\xF4\x8F\xBF\xBF"},
      // A name in an 8-bit code page: bytes from 0xA0 up stay.
      {"K\xC4RTE\xFF", "K\xC4RTE\xFF"},
      // Not UTF-8: an overlong escape, a surrogate, past U+10FFFF, a
      // sequence cut by an escape or by the end: their C1-range bytes
      // are quoted, the rest stays.
      {"\xC1\x9B", "\xC1\\x9B"},
      {"\xE0\x80\x9B", "\xE0\\x80\\x9B"},
      {"\xED\xA0\x80", "\xED\xA0\\x80"},
      {"\xF4\x90\x80\x80", "\xF4\\x90\\x80\\x80"},
      {"\xE2\x82\x1B[2J", "\xE2\\x82\\x1B[2J"},
      {"A\xF0\x9F\x83", "A\xF0\\x9F\\x83"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(quoteControlBytes(c.text), c.quoted) << c.quoted;
  }
}

// The code point of the well-formed UTF-8 sequence at `at`, found by its
// arithmetic rather than by the table of lead bytes, with its length; a
// length of 0 when the bytes there form none.
struct Decoded {
  std::uint32_t codePoint = 0;
  std::size_t length = 0;
};

Decoded decode(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(text[i]));
  };
  const std::uint32_t lead = byte(at);
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  std::uint32_t codePoint = lead & (0x7Fu >> length);
  if (lead < 0xC0 || lead > 0xF7 || at + length > text.size()) return {};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return {};
    codePoint = (codePoint << 6) | (byte(at + i) & 0x3F);
  }
  const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (codePoint < smallest[length] || codePoint > 0x10FFFF ||
      (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    return {};
  }
  return {codePoint, length};
}

// Whether a terminal, reading `text` as UTF-8 or byte by byte, finds
// nothing in it to act on.
bool holdsNoControl(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F) return false;
    if (byte < 0x80) {
      ++i;
      continue;
    }
    const Decoded decoded = decode(text, i);
    if (decoded.length == 0 && byte <= 0x9F) return false;
    if (decoded.length != 0 && decoded.codePoint <= 0x9F) return false;
    i += decoded.length == 0 ? 1 : decoded.length;
  }
  return true;
}

// Every text of one or two bytes, and every four-byte text of the bytes
// where the forms of UTF-8 begin and end, comes out with nothing for a
// terminal to act on, and a text with nothing of the kind stays whole.
TEST(ControlBytesTest, NoTextLeavesAControlForTheTerminal) {
  std::vector<std::string> texts;
  for (int first = 0; first < 256; ++first) {
    texts.push_back(std::string(1, static_cast<char>(first)));
    for (int second = 0; second < 256; ++second) {
      texts.push_back(texts.back().substr(0, 1) + static_cast<char>(second));
    }
  }
  const std::string edges =
      "\x00\x1B\x7F\x80\x8F\x90\x9B\x9F\xA0\xBF\xC0\xC1\xC2\xDF\xE0\xED\xEF"
      "\xF0\xF4\xF5\xFF A\\"s;
  for (char a : edges) {
    for (char b : edges) {
      for (char c : edges) {
        for (char d : edges) texts.push_back({a, b, c, d});
      }
    }
  }
  for (const std::string& text : texts) {
    const std::string quoted = quoteControlBytes(text);
    ASSERT_TRUE(holdsNoControl(quoted)) << quoted;
    if (holdsNoControl(text)) {
      ASSERT_EQ(quoted, text);
    }
  }
}

}  // namespace
}  // namespace decktag
