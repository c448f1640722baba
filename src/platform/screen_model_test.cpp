#include "platform/screen_model.h"

#include <gtest/gtest.h>

#include <string>

namespace decktag {
namespace {

bool sameScreen(const ScreenModel& a, const ScreenModel& b) {
  for (int row = 1; row <= ScreenModel::kRows; ++row) {
    if (a.rowText(row) != b.rowText(row)) return false;
  }
  return a.row() == b.row() && a.column() == b.column() &&
         a.pendingWrap() == b.pendingWrap() && a.revision() == b.revision();
}

// Where a write can begin: each column of a row, and past column 80
// with a wrap pending.
void placeCursor(ScreenModel& screen, int row, int column) {
  if (column <= ScreenModel::kColumns) {
    screen.moveTo(row, column);
    return;
  }
  screen.moveTo(row, ScreenModel::kColumns);
  screen.put('w');
}

// A row's worth at a time must leave cells, cursor, pending wrap and
// revision exactly as the bytes put one by one: from every column and
// from a pending wrap, for writes that end inside a row, on column 80
// and several rows further on, on row 24 and on row 25 with their
// scrolling.
TEST(ScreenModelTest, WriteIsPutByteForByte) {
  std::string text;
  for (int i = 0; i < 250; ++i) {
    text += static_cast<char>(i % 2 ? 'a' + i % 26 : i);
  }
  for (int row : {1, 23, 24, 25}) {
    for (int column = 1; column <= ScreenModel::kColumns + 1; ++column) {
      for (std::size_t length : {1u, 2u, 79u, 80u, 81u, 160u, 250u}) {
        ScreenModel bulk;
        ScreenModel single;
        placeCursor(bulk, row, column);
        placeCursor(single, row, column);
        const std::string_view bytes = std::string_view(text).substr(0, length);
        bulk.write(bytes);
        for (char c : bytes) single.put(static_cast<unsigned char>(c));
        EXPECT_TRUE(sameScreen(bulk, single))
            << "row " << row << ", column " << column << ", length " << length;
      }
    }
  }
}

// A line in one piece must leave the screen exactly as the move to
// column 1, the write and the line end: on every kind of row, from
// anywhere, for text up to a full row and longer.
TEST(ScreenModelTest, WriteLineIsMoveWriteAndLineEnd) {
  std::string text;
  for (int i = 0; i < 170; ++i) text += static_cast<char>('A' + i % 26);
  for (int row : {1, 2, 23, 24, 25}) {
    for (int from : {1, 40, ScreenModel::kColumns + 1}) {
      for (std::size_t length : {0u, 1u, 36u, 79u, 80u, 81u, 170u}) {
        ScreenModel whole;
        ScreenModel steps;
        placeCursor(whole, 24, from);
        placeCursor(steps, 24, from);
        const std::string_view line = std::string_view(text).substr(0, length);
        whole.writeLine(row, line);
        steps.moveTo(row, 1);
        if (!line.empty()) steps.write(line);
        steps.endLine();
        EXPECT_TRUE(sameScreen(whole, steps))
            << "row " << row << ", from column " << from << ", length "
            << length;
      }
    }
  }
}

}  // namespace
}  // namespace decktag
