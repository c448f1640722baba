#include "output/tag_field.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/card_record.h"
#include "support/deck_line_writer.h"
#include "testing/memory_file_system.h"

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

// The digits 1 to 9 and 0 over and over, so every column shows.
std::string numbered(std::size_t length) {
  std::string line;
  for (std::size_t i = 1; i <= length; ++i) line += char('0' + i % 10);
  return line;
}

class TaggedRecordTest : public ::testing::Test {
 protected:
  DeckLineWriter openDeck() {
    auto file = files_.openForWriting("OUT.QEL", std::nullopt);
    EXPECT_TRUE(file.ok());
    return DeckLineWriter(std::move(file.value()));
  }
  MemoryFileSystem files_;
};

struct RecordCase {
  std::string line;
  std::optional<std::pair<std::string, int>> tag;  // none: untagged
  std::string expected;                            // without the line end
};

TEST_F(TaggedRecordTest, WritesEachRecordAsOneLineOf98Bytes) {
  const std::string tagDa1 = "DA_1" + blanks(11) + "007";
  const std::vector<RecordCase> cases = {
      {"BRD", std::pair{"BRDG_1", 12},
       "BRD" + blanks(77) + "BRDG_1" + blanks(9) + "012"},
      {"BRD", std::nullopt, "BRD" + blanks(95)},
      // The tag field replaces what the line had in columns 81 to 98.
      {numbered(81), std::pair{"DA_1", 7}, numbered(80) + tagDa1},
      {numbered(90), std::pair{"DA_1", 7}, numbered(80) + tagDa1},
      {numbered(90), std::nullopt, numbered(90) + blanks(8)},
      {numbered(98), std::nullopt, numbered(98)},
      // Longer lines are cut to 98, tagged or not.
      {numbered(130), std::pair{"DA_1", 7}, numbered(80) + tagDa1},
      {numbered(130), std::nullopt, numbered(98)},
      // Control bytes and bytes from 128 up pass unchanged.
      {"DA\t\x1b\xC4", std::pair{"DA_1", 7},
       "DA\t\x1b\xC4" + blanks(75) + tagDa1},
  };
  DeckLineWriter writer = openDeck();
  std::string expected;
  for (const RecordCase& c : cases) {
    CardRecord record = CardRecord::fromLine(c.line);
    if (c.tag) putTagField(record, makeTagField(c.tag->first, c.tag->second));
    ASSERT_TRUE(writer.writeLine(record.text()).ok());
    expected += c.expected + "\r\n";
  }
  ASSERT_TRUE(writer.close().ok());
  EXPECT_EQ(*files_.contents("OUT.QEL"), expected);
}

TEST_F(TaggedRecordTest, WriteFailuresReachTheCaller) {
  files_.limitSize("OUT.QEL", 0);
  DeckLineWriter writer = openDeck();
  CardRecord record = CardRecord::fromLine("DA");
  // Five lines of 100 bytes fit the 512-byte buffer; the sixth makes it
  // write out, and the full disk refuses.
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(writer.writeLine(record.text()).ok());
  }
  putTagField(record, makeTagField("DA_1", 1));
  EXPECT_EQ(writer.writeLine(record.text()).number(), 61);
}

}  // namespace
}  // namespace decktag
