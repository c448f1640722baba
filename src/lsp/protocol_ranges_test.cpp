#include "lsp/protocol_ranges.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace decktag {
namespace {

// A position is two whole numbers from 0 up; anything else in the
// place of one is no position, and a request or a change that holds it
// is refused rather than read as line 0.
TEST(ProtocolRangesTest, ReadsOnlyWellFormedPositions) {
  const struct {
    const char* params;
    std::optional<ClientPosition> position;
  } cases[] = {
      {R"({"at":{"line":3,"character":7}})", ClientPosition{3, 7}},
      {R"({"at":{"line":0,"character":0,"extra":1}})", ClientPosition{0, 0}},
      {R"({"at":{"line":18446744073709551615,"character":1}})",
       ClientPosition{18446744073709551615u, 1}},
      {R"({"at":{"line":-1,"character":0}})", std::nullopt},
      {R"({"at":{"line":1.5,"character":0}})", std::nullopt},
      {R"({"at":{"line":"1","character":0}})", std::nullopt},
      {R"({"at":{"line":1}})", std::nullopt},
      {R"({"at":[1,2]})", std::nullopt},
      {R"({"at":null})", std::nullopt},
      {R"({})", std::nullopt},
      {R"([])", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(positionMember(Json::parse(c.params), "at"), c.position)
        << c.params;
  }
}

TEST(ProtocolRangesTest, ReadsARangeOnlyWithBothEnds) {
  const struct {
    const char* params;
    std::optional<ClientRange> range;
  } cases[] = {
      {R"({"r":{"start":{"line":1,"character":2},"end":{"line":3,"character":4}}})",
       ClientRange{{1, 2}, {3, 4}}},
      // An end before the start is read as sent: who takes it orders it.
      {R"({"r":{"start":{"line":3,"character":0},"end":{"line":1,"character":0}}})",
       ClientRange{{3, 0}, {1, 0}}},
      {R"({"r":{"start":{"line":1,"character":2}}})", std::nullopt},
      {R"({"r":{"start":{"line":1,"character":2},"end":{"line":1}}})",
       std::nullopt},
      {R"({"r":{"start":null,"end":{"line":1,"character":2}}})", std::nullopt},
      {R"({"r":null})", std::nullopt},
      {R"({"r":"0:0-1:0"})", std::nullopt},
      {R"({})", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rangeMember(Json::parse(c.params), "r"), c.range) << c.params;
  }
}

TEST(ProtocolRangesTest, WritesWhatItReads) {
  const ClientRange range{{2, 5}, {7, 0}};
  EXPECT_EQ(
      jsonText(rangeJson(range)),
      R"({"end":{"character":0,"line":7},"start":{"character":5,"line":2}})");
  EXPECT_EQ(rangeMember(Json{{"range", rangeJson(range)}}, "range"), range);
}

// The analysis's byte columns become the client's characters: a
// character of four bytes of UTF-8 is two UTF-16 units, and a line past
// the last is the end of the text.
TEST(ProtocolRangesTest, PlacesInBytesBecomeTheClientsPositions) {
  const TextDocument document("BRDG \xf0\x9d\x84\x9e MAX\r\nEND", 1);
  const ProtocolRanges utf16(
      document, DeckColumns(DeckEncoding::kUtf8, PositionEncoding::kUtf16));
  const ProtocolRanges utf8(
      document, DeckColumns(DeckEncoding::kUtf8, PositionEncoding::kUtf8));
  EXPECT_EQ(utf16.range(TextPosition{0, 5}, TextPosition{0, 10}),
            (ClientRange{{0, 5}, {0, 8}}));
  EXPECT_EQ(utf8.range(TextPosition{0, 5}, TextPosition{0, 10}),
            (ClientRange{{0, 5}, {0, 10}}));
  EXPECT_EQ(utf16.lineRange(0), (ClientRange{{0, 0}, {0, 11}}));
  EXPECT_EQ(utf16.lineRange(9), (ClientRange{{1, 0}, {1, 3}}));
  EXPECT_EQ(utf16.byteColumn(ClientPosition{0, 7}), 9u);
  EXPECT_EQ(utf16.byteColumn(ClientPosition{5, 1}), 0u);
}

// In a one-byte-a-character file the clef is one byte: MAX starts at
// byte 7 of the file, which is UTF-16 unit 8 and byte 10 of the text.
TEST(ProtocolRangesTest, PlacesInAOneByteFileBecomeTheClientsPositions) {
  const TextDocument document("BRDG \xf0\x9d\x84\x9e MAX\r\nEND", 1);
  const ProtocolRanges utf16(
      document, DeckColumns(DeckEncoding::kLatin1, PositionEncoding::kUtf16));
  const ProtocolRanges utf8(
      document, DeckColumns(DeckEncoding::kLatin1, PositionEncoding::kUtf8));
  EXPECT_EQ(utf16.range(TextPosition{0, 5}, TextPosition{0, 7}),
            (ClientRange{{0, 5}, {0, 8}}));
  EXPECT_EQ(utf8.range(TextPosition{0, 5}, TextPosition{0, 7}),
            (ClientRange{{0, 5}, {0, 10}}));
  EXPECT_EQ(utf16.lineRange(0), (ClientRange{{0, 0}, {0, 11}}));
  EXPECT_EQ(utf16.lineRange(9), (ClientRange{{1, 0}, {1, 3}}));
  EXPECT_EQ(utf16.byteColumn(ClientPosition{0, 8}), 7u);
  EXPECT_EQ(utf8.byteColumn(ClientPosition{0, 10}), 7u);
  EXPECT_EQ(utf16.text("MAX\xe9"), "MAX\xc3\xa9");
}

}  // namespace
}  // namespace decktag
