#include "output/output_deck.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/card_record.h"
#include "support/deck_line_writer.h"
#include "testing/memory_file_system.h"

namespace decktag {
namespace {

std::string blanks(std::size_t count) { return std::string(count, ' '); }

// The digits 1 to 9 and 0 over and over, so every column shows.
std::string numbered(std::size_t length) {
  std::string line;
  for (std::size_t i = 1; i <= length; ++i) line += char('0' + i % 10);
  return line;
}

class OutputDeckTest : public ::testing::Test {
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

TEST_F(OutputDeckTest, WritesEachRecordAsOneLineOf98Bytes) {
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
  OutputDeck deck(writer);
  std::string expected;
  for (const RecordCase& c : cases) {
    CardRecord record = CardRecord::fromLine(c.line);
    RunError e = c.tag ? deck.writeTagged(record, c.tag->first, c.tag->second)
                       : deck.writeUntagged(record);
    ASSERT_TRUE(e.ok());
    expected += c.expected + "\r\n";
  }
  ASSERT_TRUE(writer.close().ok());
  EXPECT_EQ(*files_.contents("OUT.QEL"), expected);
}

TEST_F(OutputDeckTest, WriteFailuresReachTheCaller) {
  files_.limitSize("OUT.QEL", 0);
  DeckLineWriter writer = openDeck();
  OutputDeck deck(writer);
  CardRecord record = CardRecord::fromLine("DA");
  // Five lines of 100 bytes fit the 512-byte buffer; the sixth makes it
  // write out, and the full disk refuses.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(deck.writeUntagged(record).ok());
  EXPECT_EQ(deck.writeTagged(record, "DA_1", 1).number(), 61);
}

}  // namespace
}  // namespace decktag
