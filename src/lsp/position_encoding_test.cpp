#include "lsp/position_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace decktag {
namespace {

// "a", "é" (2 bytes), "€" (3 bytes), "𝄞" (4 bytes, two UTF-16 units).
const std::string kLine =
    "a\xc3\xa9\xe2\x82\xac\xf0\x9d\x84\x9e"
    "b";

TEST(PositionEncodingTest, CountsCharactersBeforeABytePlace) {
  const struct {
    std::size_t byte;
    std::size_t utf16;
  } cases[] = {{0, 0}, {1, 1}, {3, 2}, {6, 3}, {10, 5}, {11, 6}, {99, 6}};
  for (const auto& c : cases) {
    EXPECT_EQ(
        line_columns::charactersBefore(kLine, c.byte, PositionEncoding::kUtf16),
        c.utf16)
        << "byte " << c.byte;
    EXPECT_EQ(
        line_columns::charactersBefore(kLine, c.byte, PositionEncoding::kUtf8),
        std::min<std::size_t>(c.byte, kLine.size()));
  }
}

// A character inside a sequence (the second unit of a surrogate pair,
// a byte within a UTF-8 sequence) is where that sequence begins.
TEST(PositionEncodingTest, FindsTheByteWhereACharacterBegins) {
  const struct {
    std::size_t character;
    PositionEncoding encoding;
    std::size_t byte;
  } cases[] = {
      {0, PositionEncoding::kUtf16, 0},  {2, PositionEncoding::kUtf16, 3},
      {3, PositionEncoding::kUtf16, 6},  {4, PositionEncoding::kUtf16, 6},
      {5, PositionEncoding::kUtf16, 10}, {9, PositionEncoding::kUtf16, 11},
      {2, PositionEncoding::kUtf8, 1},   {4, PositionEncoding::kUtf8, 3},
      {8, PositionEncoding::kUtf8, 6},   {10, PositionEncoding::kUtf8, 10},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(line_columns::byteColumnOf(kLine, c.character, c.encoding),
              c.byte)
        << "character " << c.character << " in " << encodingName(c.encoding);
  }
}

// Bytes that are no UTF-8 (a card line of code page 437, a cut
// sequence, an encoded surrogate) count one character each.
TEST(PositionEncodingTest, BytesThatAreNoUtf8CountOneEach) {
  const std::string line = "\x82\xe9\xc3 \xed\xa0\x80\xf0\x9d";
  const std::size_t bytes = line.size();
  EXPECT_EQ(
      line_columns::charactersBefore(line, bytes, PositionEncoding::kUtf16),
      bytes);
  for (std::size_t i = 0; i <= bytes; ++i) {
    EXPECT_EQ(line_columns::byteColumnOf(line, i, PositionEncoding::kUtf16), i);
  }
}

// Each such byte becomes one replacement character, so that the text
// counts as many characters as before; well-formed sequences stay.
TEST(PositionEncodingTest, BadBytesAreReplacedOneByOne) {
  const std::string kReplacement = "\xef\xbf\xbd";
  const struct {
    std::string text;
    std::string replaced;
  } cases[] = {
      {"", ""},
      {"CLVRT \xc3\xa9 \xf0\x9d\x84\x9e", "CLVRT \xc3\xa9 \xf0\x9d\x84\x9e"},
      {"\xe9X", kReplacement + "X"},
      {"\xe2\x82", kReplacement + kReplacement},
      {"\xed\xa0\x80", kReplacement + kReplacement + kReplacement},
      {"A\x82\xc3", "A" + kReplacement + kReplacement},
  };
  for (const auto& c : cases) {
    const std::string replaced = withBadBytesReplaced(c.text);
    EXPECT_EQ(replaced, c.replaced) << c.text;
    EXPECT_EQ(line_columns::charactersBefore(replaced, replaced.size(),
                                             PositionEncoding::kUtf16),
              line_columns::charactersBefore(c.text, c.text.size(),
                                             PositionEncoding::kUtf16))
        << c.text;
  }
}

}  // namespace
}  // namespace decktag
