#include "lsp/text_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace decktag {
namespace {

std::vector<std::string> linesOf(const TextDocument& document) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < document.lineCount(); ++i) {
    lines.emplace_back(document.line(i));
  }
  return lines;
}

// The editor's lines: a carriage return, a line feed and the two
// together each end one, whatever decktag makes of them.
TEST(TextDocumentTest, SplitsLinesAsAnEditorDoes) {
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {""}},
      {"A", {"A"}},
      {"A\r\nB\r\n", {"A", "B", ""}},
      {"A\rB\nC\r\n\r\nD", {"A", "B", "C", "", "D"}},
      {"A\n\rB", {"A", "", "B"}},
      {"\r\r\n\n", {"", "", "", ""}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(linesOf(TextDocument(c.text, 1)), c.lines) << c.text;
  }
}

TEST(TextDocumentTest, TakesIncrementalChangesAtClientPositions) {
  TextDocument document(
      "BRDG      MAX\r\nCULVERT   BOX\r\n\xf0\x9d\x84\x9e"
      "DA\r\n",
      1);
  const PositionEncoding utf16 = PositionEncoding::kUtf16;
  document.replace(document.offsetOf({1, 0}, utf16),
                   document.offsetOf({1, 7}, utf16), "CLVRT  ");
  EXPECT_EQ(document.line(1), "CLVRT     BOX");
  // After the surrogate pair, two units in.
  const std::size_t at = document.offsetOf({2, 2}, utf16);
  document.replace(at, document.offsetOf({2, 4}, utf16), "XY\r\nZ");
  EXPECT_EQ(linesOf(document),
            (std::vector<std::string>{"BRDG      MAX", "CLVRT     BOX",
                                      "\xf0\x9d\x84\x9eXY", "Z", ""}));
  // Past the end of a line is its end, past the last line the text's end.
  EXPECT_EQ(document.offsetOf({0, 99}, utf16), 13u);
  EXPECT_EQ(document.offsetOf({99, 0}, utf16), document.text().size());
  EXPECT_EQ(document.positionOf(2, 6, utf16), (ClientPosition{2, 4}));
}

// Every replacement finds the lines around it anew and moves the rest:
// after each, the lines are those of the same text read afresh, line
// ends split, joined and made at either edge of the bytes replaced.
TEST(TextDocumentTest, LinesAfterEveryReplacementAreTheWholeText) {
  const std::string pieces[] = {"", "A", "\r", "\n", "\r\n", "BC\r", "\nD"};
  TextDocument document("AB\r\nC\rD\n\r\nE", 1);
  std::uint32_t seed = 7;
  auto below = [&seed](std::size_t n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<std::size_t>(seed >> 8) % n;
  };
  for (int edit = 0; edit < 2000; ++edit) {
    const std::size_t size = document.text().size();
    const std::size_t from = below(size + 1);
    const std::size_t to =
        from + below(std::min<std::size_t>(size - from, 3) + 1);
    document.replace(from, to, pieces[below(std::size(pieces))]);
    ASSERT_EQ(linesOf(document), linesOf(TextDocument(document.text(), 1)))
        << "edit " << edit;
  }
}

}  // namespace
}  // namespace decktag
