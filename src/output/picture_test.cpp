/*
 * Checks that a picture text is split into the right fields and that filling it gives the exact
 * bytes of the line. Most tests make a Picture, fill a PictureLine from a list of items and
 * compare its text; one lays the picture out at compile time and checks the fields with static
 * assertions. Pictures and string items only view their bytes, so the strings behind them are
 * named locals or literals that outlive the fill.
 */
#include "output/picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace decktag {
namespace {

PictureItem n(std::uint64_t value) { return PictureItem::fromNumber(value); }
PictureItem s(std::string_view bytes) { return PictureItem::fromBytes(bytes); }

// `items` holds one item per field of `picture`, in order and of the field's kind, as fill()
// requires; a picture of literals alone takes none.
struct FillCase {
  const char* picture;
  std::vector<PictureItem> items;
  std::string expected;
};

TEST(PictureTest, FillsFieldsAndLiterals) {
  const std::string seventyBytes(70, 'x');
  // The explicit length keeps the zero byte inside the string; without it the text would end after
  // the tab.
  const std::string controlBytes("\t\0\xff", 3);
  const FillCase cases[] = {
      // Numeric fields: right-aligned.
      {"###", {n(5)}, "  5"},
      {"###", {n(0)}, "  0"},
      {"#", {n(0)}, "0"},
      {"###", {n(999)}, "999"},
      {"######", {n(123456)}, "123456"},
      // One to four positions too many: "%" and the number in full, and
      // everything after it moves right.
      {"[###]", {n(1234)}, "[%1234]"},
      {"[###]", {n(12345)}, "[%12345]"},
      {"[###]", {n(123456)}, "[%123456]"},
      {"[###]", {n(1234567)}, "[%1234567]"},
      // Far larger numbers still come out whole.
      {"[###]", {n(12345678)}, "[%12345678]"},
      {"#",
       {n(std::numeric_limits<std::uint64_t>::max())},
       "%18446744073709551615"},
      // Whole-string field.
      {"<&>", {s("")}, "<>"},
      {"<&>", {s("BR")}, "<BR>"},
      {"<&>", {s(seventyBytes)}, "<" + seventyBytes + ">"},
      {"&&", {s("a"), s("bc")}, "abc"},
      // Fixed-string field of n + 2 positions, cut or blank-filled.
      {"<\\  \\>", {s("ab")}, "<ab  >"},
      {"<\\  \\>", {s("abcdef")}, "<abcd>"},
      {"<\\  \\>", {s("")}, "<    >"},
      {"<\\\\>", {s("abc")}, "<ab>"},
      {"\\ \\\\ \\", {s("12345"), s("x")}, "123x  "},
      // Bytes of a string item pass unchanged.
      {"\\ \\", {s(controlBytes)}, controlBytes},
      // Literals, including backslashes that do not close a field.
      {"plain text: .", {}, "plain text: ."},
      {"", {}, ""},
      {"a\\b", {}, "a\\b"},
      {"\\ x\\", {}, "\\ x\\"},
      {"\\  ", {}, "\\  "},
      {"#-#", {n(1), n(2)}, "1-2"},
      // The run's three lines.
      {"LINE: ######  CARD: &   ERRS: ######",
       {n(1), s("BR"), n(0)},
       "LINE:      1  CARD: BR   ERRS:      0"},
      {"LINE: ######  CARD: &   ERRS: ######",
       {n(1234567), s("BR"), n(0)},
       "LINE: %1234567  CARD: BR   ERRS:      0"},
      {"Warning No match: ######  Card: \\                \\ ...",
       {n(42), s("DA 1234567890abcdefgh")},
       "Warning No match:     42  Card: DA 1234567890abcde ..."},
  };
  // A fresh line for each case, so that no case depends on what another left behind.
  for (const FillCase& c : cases) {
    const Picture picture(c.picture);
    PictureLine line;
    picture.fill(c.items, line);
    EXPECT_EQ(line.text(), c.expected) << c.picture;
  }
}

// Marker and seven digits take eight columns where six were laid out, so
// the 37 columns of the status line become 39.
TEST(PictureTest, SevenDigitLineCounterWidensTheStatusLineByTwo) {
  const Picture picture("LINE: ######  CARD: &   ERRS: ######");
  // 999999 still fills its six positions exactly, so the two extra columns come from the line
  // counter alone.
  const PictureItem items[] = {n(1000000), s("  "), n(999999)};
  PictureLine line;
  picture.fill(items, line);
  EXPECT_EQ(line.text().size(), 39u);
  EXPECT_EQ(line.text().substr(6, 8), "%1000000");
  EXPECT_EQ(line.text().substr(14, 8), "  CARD: ");
  EXPECT_EQ(line.text().substr(22, 2), "  ");
  EXPECT_EQ(line.text().substr(24), "   ERRS: 999999");
}

// Cuts each kind of append at 160 bytes: a string item, the blanks before a number, and literal
// text.
TEST(PictureTest, LineLongerThanTheCapacityIsCut) {
  const std::string longItem(PictureLine::kCapacity, 'y');
  const std::string hashes(PictureLine::kCapacity + 5, '#');
  const std::string longLiteral(PictureLine::kCapacity + 1, '.');
  // "ab" leaves room for 158 of the item's 160 bytes. The 165 positions for 7 begin with 164
  // blanks, which fill the line before the digit is reached, so only blanks remain. Of 161 dots
  // one is dropped.
  const FillCase cases[] = {
      {"ab&", {s(longItem)}, "ab" + longItem.substr(2)},
      {hashes.c_str(), {n(7)}, std::string(PictureLine::kCapacity, ' ')},
      {longLiteral.c_str(), {}, longLiteral.substr(1)},
  };
  for (const FillCase& c : cases) {
    const Picture picture(c.picture);
    PictureLine line;
    picture.fill(c.items, line);
    EXPECT_EQ(line.text(), c.expected);
  }
}

// The number starts at offset 18, after the label and its blank. Two backslashes around four
// blanks make a field of 6 positions, which cuts "MANY SECT" to "MANY S".
TEST(PictureTest, ConstantPictureIsLaidOutWhenCompiled) {
  constexpr Picture picture("Warning Mults   : ######  Card: \\    \\ ...");
  static_assert(picture.fieldCount() == 2);
  static_assert(picture.field(0).kind == Picture::FieldKind::kNumber);
  static_assert(picture.field(0).start == 18 && picture.field(0).length == 6);
  static_assert(picture.field(1).kind == Picture::FieldKind::kFixedString);
  static_assert(picture.field(1).length == 6);
  PictureLine line;
  const PictureItem items[] = {n(3), s("MANY SECT")};
  picture.fill(items, line);
  EXPECT_EQ(line.text(), "Warning Mults   :      3  Card: MANY S ...");
}

// The first fill leaves the line full. If fill() did not clear it first, there would be no room
// for "ok" and the old bytes would stay.
TEST(PictureTest, RefillingReplacesThePreviousLine) {
  const Picture picture("&");
  PictureLine line;
  const std::string tooLong(PictureLine::kCapacity + 1, 'z');
  const PictureItem first[] = {s(tooLong)};
  picture.fill(first, line);
  EXPECT_EQ(line.text().size(), PictureLine::kCapacity);
  const PictureItem second[] = {s("ok")};
  picture.fill(second, line);
  EXPECT_EQ(line.text(), "ok");
}

}  // namespace
}  // namespace decktag
