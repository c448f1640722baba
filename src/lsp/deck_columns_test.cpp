#include "lsp/deck_columns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lsp/deck_encoding.h"

namespace decktag {
namespace {

// An editor line of "B", e acute (2 bytes of UTF-8, a byte of its own
// in a one-byte file), a clef (4 bytes, two UTF-16 units, a question
// mark in a one-byte file) and "X".
const std::string kLine = "B\xc3\xa9\xf0\x9d\x84\x9eX";

// Each byte column of the file, and the character before which it
// stands, in each of the client's encodings; a column past the line's
// end is its end.
TEST(DeckColumnsTest, ColumnsOfTheFileAreTheClientsCharacters) {
  const struct {
    DeckEncoding deck;
    std::size_t byteColumn;
    std::size_t utf16;
    std::size_t utf8;
  } cases[] = {
      {DeckEncoding::kLatin1, 0, 0, 0}, {DeckEncoding::kLatin1, 1, 1, 1},
      {DeckEncoding::kLatin1, 2, 2, 3}, {DeckEncoding::kLatin1, 3, 4, 7},
      {DeckEncoding::kLatin1, 4, 5, 8}, {DeckEncoding::kLatin1, 9, 5, 8},
      {DeckEncoding::kUtf8, 0, 0, 0},   {DeckEncoding::kUtf8, 1, 1, 1},
      {DeckEncoding::kUtf8, 3, 2, 3},   {DeckEncoding::kUtf8, 7, 4, 7},
      {DeckEncoding::kUtf8, 8, 5, 8},   {DeckEncoding::kUtf8, 99, 5, 8},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(deck_encoding::nameOf(c.deck)) +
                             " column " + std::to_string(c.byteColumn);
    const DeckColumns utf16(c.deck, PositionEncoding::kUtf16);
    const DeckColumns utf8(c.deck, PositionEncoding::kUtf8);
    EXPECT_EQ(utf16.charactersBefore(kLine, c.byteColumn), c.utf16) << what;
    EXPECT_EQ(utf8.charactersBefore(kLine, c.byteColumn), c.utf8) << what;
  }
  // And back: every column where a character of the line begins, and
  // its end, is the place of that character.
  const struct {
    DeckEncoding deck;
    std::vector<std::size_t> starts;
  } lines[] = {{DeckEncoding::kUtf8, {0, 1, 3, 7, 8}},
               {DeckEncoding::kLatin1, {0, 1, 2, 3, 4}}};
  for (const auto& line : lines) {
    for (const PositionEncoding client :
         {PositionEncoding::kUtf16, PositionEncoding::kUtf8}) {
      const DeckColumns columns(line.deck, client);
      for (const std::size_t column : line.starts) {
        EXPECT_EQ(columns.byteColumnOf(kLine,
                                       columns.charactersBefore(kLine, column)),
                  column)
            << deck_encoding::nameOf(line.deck) << " column " << column
            << " in " << encodingName(client);
      }
    }
  }
}

// A character the client names inside another (the second unit of a
// surrogate pair, a byte within a UTF-8 sequence) is the column where
// that one begins; past the line's end, its end.
TEST(DeckColumnsTest, APlaceInsideACharacterIsWhereItBegins) {
  const struct {
    DeckEncoding deck;
    PositionEncoding client;
    std::size_t character;
    std::size_t byteColumn;
  } cases[] = {
      {DeckEncoding::kLatin1, PositionEncoding::kUtf16, 3, 2},
      {DeckEncoding::kLatin1, PositionEncoding::kUtf8, 2, 1},
      {DeckEncoding::kLatin1, PositionEncoding::kUtf8, 5, 2},
      {DeckEncoding::kLatin1, PositionEncoding::kUtf16, 40, 4},
      {DeckEncoding::kUtf8, PositionEncoding::kUtf16, 3, 3},
      {DeckEncoding::kUtf8, PositionEncoding::kUtf8, 5, 3},
      {DeckEncoding::kUtf8, PositionEncoding::kUtf16, 40, 8},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DeckColumns(c.deck, c.client).byteColumnOf(kLine, c.character),
              c.byteColumn)
        << deck_encoding::nameOf(c.deck) << " character " << c.character
        << " in " << encodingName(c.client);
  }
}

// The text the client is shown of the file's bytes: a one-byte file's
// bytes become their characters; a UTF-8 file's stay as they are.
TEST(DeckColumnsTest, TheFilesBytesAsTheEditorsText) {
  EXPECT_EQ(DeckColumns(DeckEncoding::kLatin1, PositionEncoding::kUtf16)
                .textOf("BRDG\xe9"),
            "BRDG\xc3\xa9");
  EXPECT_EQ(DeckColumns(DeckEncoding::kUtf8, PositionEncoding::kUtf16)
                .textOf("BRDG\xc3\xa9"),
            "BRDG\xc3\xa9");
}

}  // namespace
}  // namespace decktag
