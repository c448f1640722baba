#include "output/status_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace decktag {
namespace {

// The status line as the picture fills it, item for item.
std::string pictureLine(std::uint64_t lineCounter, std::string_view card,
                        std::uint64_t errorCounter) {
  const PictureItem items[] = {PictureItem::fromNumber(lineCounter),
                               PictureItem::fromBytes(card),
                               PictureItem::fromNumber(errorCounter)};
  PictureLine line;
  StatusLine::kPicture.fill(items, line);
  return std::string(line.text());
}

struct Items {
  std::uint64_t lineCounter;
  std::string card;
  std::uint64_t errorCounter;
};

// One status line after the other, as a run draws them: each must be
// exactly what the picture gives for its items, whatever line came
// before it, in the common layout and out of it and back again.
TEST(StatusLineTest, EveryLineIsThePictureFilledWithItsItems) {
  const std::vector<Items> sequence = {
      {1, "BR", 0},
      {2, "DA", 0},
      {10, "  ", 1},
      {99999, "\t\x80", 99999},
      {999999, "ZZ", 999999},
      // Seven digits take the overflow marker and move what follows.
      {1000000, "BR", 0},
      {1000001, "BR", 1000000},
      {3, "RA", 2},
      // A card item of another length moves the error counter.
      {4, "", 2},
      {5, "B", 2},
      {6, "BRD", 2},
      {7, "CL", 2},
      {18446744073709551615u, "MA", 18446744073709551615u},
      {8, "GR", 3},
      // Counters that lose digits blank the places they leave.
      {123456, "GR", 4321},
      {5, "GR", 21},
      {0, "$ ", 0},
      // One up from 0: the digit steps.
      {1, "$ ", 1},
  };
  StatusLine status;
  for (const Items& items : sequence) {
    EXPECT_EQ(std::string(status.fill(items.lineCounter, items.card,
                                      items.errorCounter)),
              pictureLine(items.lineCounter, items.card, items.errorCounter))
        << items.lineCounter << " " << items.errorCounter;
  }
}

// The lines of the common layout (a two-byte card, both counters in
// their six places) lie in the same bytes with the same length, each
// turned in place into the next, so a console may keep one until the
// next; any other line is told apart.
TEST(StatusLineTest, CommonLayoutLinesStayInTheSameBytes) {
  struct Case {
    Items items;
    bool common;
  };
  const Case sequence[] = {
      {{1, "BR", 0}, true},         {{2, "DA", 0}, true},
      {{3, "DA", 1}, true},         {{40, "  ", 7}, true},
      {{999999, "ZZ", 7}, true},    {{1000000, "ZZ", 7}, false},
      {{41, "BR", 1000000}, false}, {{42, "BRD", 8}, false},
      {{43, "B", 8}, false},        {{44, "CL", 8}, true},
      {{45, "CL", 999999}, true},
  };
  StatusLine status;
  std::string_view common;
  for (const Case& c : sequence) {
    SCOPED_TRACE(std::to_string(c.items.lineCounter) + " " + c.items.card);
    const std::string_view filled =
        status.fill(c.items.lineCounter, c.items.card, c.items.errorCounter);
    EXPECT_EQ(status.inCommonLayout(), c.common);
    if (!c.common) continue;
    if (common.data() != nullptr) {
      EXPECT_EQ(filled.data(), common.data());
      EXPECT_EQ(filled.size(), common.size());
    }
    common = filled;
  }
}

TEST(StatusLineTest, CountersGrowingThroughEveryDigitCount) {
  StatusLine status;
  for (std::uint64_t line = 1; line <= 2000000; line = line * 3 + 1) {
    for (std::uint64_t offset : {0u, 1u, 8u, 9u}) {
      const std::uint64_t counter = line + offset;
      const std::uint64_t errors = counter / 7;
      EXPECT_EQ(std::string(status.fill(counter, "DA", errors)),
                pictureLine(counter, "DA", errors))
          << counter;
    }
  }
}

// As in a run: the line counter one up each time, the error counter
// now and then, through every carry of six digits into the overflow.
TEST(StatusLineTest, ConsecutiveLinesTurnOverTheirDigits) {
  StatusLine status;
  std::uint64_t errors = 0;
  for (std::uint64_t line = 1; line <= 1000010; ++line) {
    if (line % 7 == 0) ++errors;
    if (line % 1000 == 0) errors += 10;
    const std::string_view card = line % 2 ? "BR" : "DA";
    const std::string_view filled = status.fill(line, card, errors);
    if (filled != pictureLine(line, card, errors)) {
      ADD_FAILURE() << "line " << line << ": \"" << filled << "\"";
      return;
    }
  }
}

}  // namespace
}  // namespace decktag
