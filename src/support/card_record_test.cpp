#include "support/card_record.h"

#include <gtest/gtest.h>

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

TEST(CardRecordTest, OverwriteIsCutAtTheRecordEnd) {
  CardRecord record = CardRecord::fromLine("x");
  record.overwrite(95, "123456");
  EXPECT_EQ(record.text().substr(94), "1234");
  EXPECT_EQ(record.text().size(), 98u);
}

}  // namespace
}  // namespace decktag
