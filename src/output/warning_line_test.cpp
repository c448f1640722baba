#include "output/warning_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace decktag {
namespace {

std::string pictureLine(const Picture& picture, std::uint64_t lineCounter,
                        std::string_view card) {
  const PictureItem items[] = {PictureItem::fromNumber(lineCounter),
                               PictureItem::fromBytes(card)};
  PictureLine line;
  picture.fill(items, line);
  return std::string(line.text());
}

constexpr Picture kWarning(
    "Warning No match: ######  Card: \\                \\ ...");
constexpr Picture kNarrow("#\\ \\");
constexpr Picture kWide("n=####################|\\  \\|");
// Longer than a line holds: the number's field lies past the cut.
const std::string kLongText = std::string(158, '.') + "###\\ \\.";
const Picture kLong(kLongText);

// One warning after the other, as a run shows them: each must be
// exactly what the picture gives for its items, whatever came before
// it, in the picture's layout and out of it and back again.
TEST(WarningLineTest, EveryLineIsThePictureFilledWithItsItems) {
  struct Case {
    std::uint64_t lineCounter;
    std::string card;
  };
  const std::string card20 = "BRDG MAX 12 A\t\x80\xff#$ZZ";
  const Case sequence[] = {
      {1, card20},
      {123456, card20},
      // Fewer digits blank the places the last counter held.
      {7, "abcdefghijklmnopqrst"},
      {999999, "exactly eighteen b"},
      // Seven digits take the overflow marker and move what follows;
      // so does nothing: the next line is laid out as before.
      {1000000, card20},
      {42, card20},
      // A card shorter than its field is filled with blanks.
      {43, "short"},
      {44, ""},
      {0, card20},
      {18446744073709551615u, card20},
      {10, "seventeen bytes.."},
      {11, card20},
  };
  for (const Picture* picture : {&kWarning, &kNarrow, &kWide, &kLong}) {
    WarningLine warning(*picture);
    for (const Case& c : sequence) {
      EXPECT_EQ(std::string(warning.fill(c.lineCounter, c.card)),
                pictureLine(*picture, c.lineCounter, c.card))
          << c.lineCounter << " \"" << c.card << "\"";
    }
  }
}

}  // namespace
}  // namespace decktag
