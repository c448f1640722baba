#include "platform/console.h"

#include <gtest/gtest.h>

#include <string>

namespace decktag {
namespace {

TEST(ConsoleTest, EightyBytesAndALineEndAdvanceOneRow) {
  Console console;
  ASSERT_TRUE(console.moveTo(3, 1).ok());
  console.write(std::string(80, 'x'));
  EXPECT_TRUE(console.screen().pendingWrap());
  EXPECT_EQ(console.screen().row(), 3);
  console.endLine();
  EXPECT_EQ(console.screen().row(), 4);
  EXPECT_EQ(console.screen().column(), 1);
  EXPECT_EQ(console.screen().trimmedRow(4), "");
}

TEST(ConsoleTest, ByteAfterPendingWrapGoesToNextRow) {
  Console console;
  ASSERT_TRUE(console.moveTo(1, 79).ok());
  console.write("abc");
  EXPECT_EQ(console.screen().cell(1, 79), 'a');
  EXPECT_EQ(console.screen().cell(1, 80), 'b');
  EXPECT_EQ(console.screen().cell(2, 1), 'c');
  EXPECT_EQ(console.screen().column(), 2);
}

TEST(ConsoleTest, LineEndOnRow24ScrollsRowsOneTo24Only) {
  Console console;
  console.write("top");
  ASSERT_TRUE(console.moveTo(25, 1).ok());
  console.write("bottom");
  ASSERT_TRUE(console.moveTo(24, 1).ok());
  console.write("last");
  console.endLine();
  EXPECT_EQ(console.screen().row(), 24);
  EXPECT_EQ(console.screen().trimmedRow(1), "");
  EXPECT_EQ(console.screen().trimmedRow(23), "last");
  EXPECT_EQ(console.screen().trimmedRow(24), "");
  EXPECT_EQ(console.screen().trimmedRow(25), "bottom");
}

TEST(ConsoleTest, LineEndOnRow25ScrollsAndLandsOnRow24) {
  Console console;
  ASSERT_TRUE(console.moveTo(24, 1).ok());
  console.write("above");
  ASSERT_TRUE(console.moveTo(25, 1).ok());
  console.write("row25");
  console.endLine();
  EXPECT_EQ(console.screen().row(), 24);
  EXPECT_EQ(console.screen().trimmedRow(23), "above");
  EXPECT_EQ(console.screen().trimmedRow(25), "row25");
}

TEST(ConsoleTest, ClearKeepsRow25) {
  Console console;
  ASSERT_TRUE(console.moveTo(25, 1).ok());
  console.write("kept");
  ASSERT_TRUE(console.moveTo(5, 1).ok());
  console.write("gone");
  console.clear();
  EXPECT_EQ(console.screen().trimmedRow(5), "");
  EXPECT_EQ(console.screen().trimmedRow(25), "kept");
  EXPECT_EQ(console.screen().row(), 1);
  EXPECT_EQ(console.screen().column(), 1);
}

TEST(ConsoleTest, MoveOutsideTheScreenFailsWithError5) {
  const int cases[][2] = {{0, 1}, {26, 1}, {1, 0}, {1, 81}, {-1, -1}};
  for (const auto& c : cases) {
    Console console;
    ASSERT_TRUE(console.moveTo(7, 9).ok());
    PlatformError e = console.moveTo(c[0], c[1]);
    EXPECT_EQ(e.number(), 5) << c[0] << "," << c[1];
    EXPECT_EQ(console.screen().row(), 7);
    EXPECT_EQ(console.screen().column(), 9);
  }
  Console console;
  EXPECT_TRUE(console.moveTo(25, 80).ok());
}

TEST(ConsoleTest, ItemThatDoesNotFitBeginsOnTheNextRow) {
  Console console;
  console.write(std::string(70, '.'));
  console.writeItem("0123456789");  // exactly fills columns 71 to 80
  EXPECT_EQ(console.screen().row(), 1);
  console.writeItem("x");  // no room while a wrap is pending
  EXPECT_EQ(console.screen().cell(2, 1), 'x');

  Console fresh;
  fresh.writeItem(std::string(85, 'y'));  // from column 1 it just wraps
  EXPECT_EQ(fresh.screen().cell(1, 1), 'y');
  EXPECT_EQ(fresh.screen().cell(2, 5), 'y');
}

TEST(ConsoleTest, NumberItemHasSignPlaceAndTrailingBlank) {
  Console console;
  console.write("N:");
  console.writeNumberItem(62);
  console.writeNumberItem(-5);
  console.write("|");
  EXPECT_EQ(console.screen().trimmedRow(1), "N: 62 -5 |");
}

}  // namespace
}  // namespace decktag
