#include "lsp/deck_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace decktag {
namespace {

// A one-byte-a-character file holds each character up to U+00FF as its
// own byte and any other as a question mark; read back, each byte is
// the character of its number again.
TEST(DeckEncodingTest, TextAndTheBytesOfAOneByteFile) {
  const struct {
    std::string text;
    std::string bytes;
    std::string readBack;
  } cases[] = {
      {"", "", ""},
      {"BRDG      MAX\r\n\x1a", "BRDG      MAX\r\n\x1a",
       "BRDG      MAX\r\n\x1a"},
      // e acute, U+0080 and y diaeresis: their own bytes.
      {"BRDG\xc3\xa9 \xc2\x80\xc3\xbf", "BRDG\xe9 \x80\xff",
       "BRDG\xc3\xa9 \xc2\x80\xc3\xbf"},
      // A macron A (U+0100), the euro sign, the replacement character
      // and a clef (four bytes of UTF-8): one question mark each.
      {"\xc4\x80\xe2\x82\xac\xef\xbf\xbd\xf0\x9d\x84\x9e", "????", "????"},
      // A NUL stays, as decktag drops it from the card itself.
      {std::string("A\0B", 3), std::string("A\0B", 3), std::string("A\0B", 3)},
      // Bytes that are no UTF-8 are one character each.
      {"\xe9X\xc3", "?X?", "?X?"},
  };
  for (const auto& c : cases) {
    const std::string bytes = deck_encoding::latin1BytesOf(c.text);
    EXPECT_EQ(bytes, c.bytes) << c.text;
    EXPECT_EQ(deck_encoding::textOf(bytes, DeckEncoding::kLatin1), c.readBack)
        << c.text;
  }
  // A UTF-8 file's bytes are the text.
  EXPECT_EQ(deck_encoding::textOf("BRDG\xc3\xa9\xe9", DeckEncoding::kUtf8),
            "BRDG\xc3\xa9\xe9");
}

TEST(DeckEncodingTest, NamesOfTheEncodings) {
  for (const DeckEncoding encoding :
       {DeckEncoding::kUtf8, DeckEncoding::kLatin1}) {
    EXPECT_EQ(deck_encoding::named(deck_encoding::nameOf(encoding)), encoding);
  }
  EXPECT_EQ(deck_encoding::nameOf(DeckEncoding::kLatin1), "latin-1");
  for (const char* other : {"auto", "UTF-8", "latin1", ""}) {
    EXPECT_EQ(deck_encoding::named(other), std::nullopt) << other;
  }
}

}  // namespace
}  // namespace decktag
