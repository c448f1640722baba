/*
 * Compares the 18-byte tag field byte for byte with expected strings, from empty names to names
 * longer than the field.
 */
#include "output/tag_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace decktag {
namespace {

// Fills the gap between name and digits: a 6-character name leaves 15 - 6 = 9 blanks before
// position 16.
std::string blanks(std::size_t count) { return std::string(count, ' '); }

struct TagCase {
  std::string name;
  int index;
  std::string expected;
};

TEST(TagFieldTest, NameFromTheLeftOverZeroFilledIndexOnTheRight) {
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXY";
  // Under a 17-character name, index 45 is laid down as 045 and only its 5 survives.
  const std::vector<TagCase> cases = {
      {"BRDG_1", 12, "BRDG_1" + blanks(9) + "012"},
      {"DA_1", 7, "DA_1" + blanks(11) + "007"},
      {"MANY SECT_1", 345, "MANY SECT_1" + blanks(4) + "345"},
      {"", 1, blanks(15) + "001"},
      {"", 9, blanks(15) + "009"},
      {"", 100, blanks(15) + "100"},
      {"", 500, blanks(15) + "500"},
      // Names of 15 to 18 characters and beyond: the name wins where it
      // meets the digits.
      {alphabet.substr(0, 15), 123, "ABCDEFGHIJKLMNO123"},
      {alphabet.substr(0, 16), 123, "ABCDEFGHIJKLMNOP23"},
      {alphabet.substr(0, 17), 45, "ABCDEFGHIJKLMNOPQ5"},
      {alphabet.substr(0, 18), 500, "ABCDEFGHIJKLMNOPQR"},
      {alphabet, 9, "ABCDEFGHIJKLMNOPQR"},
      {"\t\x80", 42, "\t\x80" + blanks(13) + "042"},
  };
  for (const TagCase& c : cases) {
    std::array<char, 18> field = makeTagField(c.name, c.index);
    // The field holds no terminating null, so the string is built with an explicit size.
    EXPECT_EQ(std::string(field.data(), field.size()), c.expected)
        << "name \"" << c.name << "\", index " << c.index;
  }
}

}  // namespace
}  // namespace decktag
