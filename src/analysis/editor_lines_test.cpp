/*
 * One test compares whole tables of line starts, the other looks up single offsets in a text that
 * holds two kinds of line end and a two-byte character.
 */
#include "analysis/editor_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace decktag {
namespace {

// Every line end an editor knows, alone and side by side.
TEST(EditorLinesTest, EveryCarriageReturnAndLineFeedEndsALine) {
  // In "A\r\r\nB\r\n" the lone return and the two pairs end lines, so starts follow at 2, 4 and 7,
  // the last being the text's size.
  const struct {
    std::string text;
    std::vector<std::size_t> starts;
  } cases[] = {
      {"", {0}},
      {"AB", {0}},
      {"A\r\nB", {0, 3}},
      {"A\rB\nC", {0, 2, 4}},
      {"A\n\rB", {0, 2, 3}},
      {"A\r\r\nB\r\n", {0, 2, 4, 7}},
      {"\n\n", {0, 1, 2}},
  };
  for (const auto& c : cases) {
    const EditorLines lines(c.text);
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < lines.count(); ++i) {
      starts.push_back(lines.start(i));
    }
    EXPECT_EQ(starts, c.starts) << c.text;
  }
}

TEST(EditorLinesTest, PositionsCountLinesAndBytesFromZero) {
  const EditorLines lines("AB\r\nC\xc3\xa9\rD");
  EXPECT_EQ(lines.positionOf(0), (TextPosition{0, 0}));
  EXPECT_EQ(lines.positionOf(2), (TextPosition{0, 2}));
  EXPECT_EQ(lines.positionOf(3), (TextPosition{0, 3}));
  EXPECT_EQ(lines.positionOf(4), (TextPosition{1, 0}));
  // The bytes C3 and A9 take a column each, so the return after them is at column 3.
  EXPECT_EQ(lines.positionOf(7), (TextPosition{1, 3}));
  EXPECT_EQ(lines.positionOf(8), (TextPosition{2, 0}));
  EXPECT_EQ(lines.positionOf(9), (TextPosition{2, 1}));
}

}  // namespace
}  // namespace decktag
