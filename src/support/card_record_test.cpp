#include "support/card_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace decktag {
namespace {

TEST(CardRecordTest, ShortLineIsFilledWithBlanks) {
  CardRecord record = CardRecord::fromLine("DA\t\x80");
  EXPECT_EQ(record.text(), "DA\t\x80" + std::string(94, ' '));
}

TEST(CardRecordTest, LongLineKeepsItsFirst98Bytes) {
  std::string line(97, 'a');
  line += "bcd";
  EXPECT_EQ(CardRecord::fromLine(line).text(), line.substr(0, 98));
}

// As the run reuses one record, line after line: nothing of an earlier
// line, nor of its tag, stays behind a shorter one.
TEST(CardRecordTest, AssignedLineLeavesNothingOfTheLineBefore) {
  CardRecord record;
  const std::string lines[] = {
      std::string(120, 'L'), "DA 1", "",
      std::string(98, 'M'),  "B",    std::string(99, 'N'),
      std::string(97, 'P')};
  for (const std::string& line : lines) {
    record.overwrite(81, "TAGGED_1       007");
    record.assign(line);
    const std::size_t kept = std::min<std::size_t>(line.size(), 98);
    EXPECT_EQ(record.text().substr(0, kept), line.substr(0, kept));
    EXPECT_EQ(record.text().substr(kept), std::string(98 - kept, ' '));
  }
}

TEST(CardRecordTest, OverwriteIsCutAtTheRecordEnd) {
  CardRecord record = CardRecord::fromLine("x");
  record.overwrite(95, "123456");
  EXPECT_EQ(record.text().substr(94), "1234");
  EXPECT_EQ(record.text().size(), 98u);
}

}  // namespace
}  // namespace decktag
