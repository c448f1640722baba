#include "support/deck_line_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "support/error_locations.h"
#include "testing/memory_file_system.h"

namespace decktag {
namespace {

class DeckLineWriterTest : public ::testing::Test {
 protected:
  DeckLineWriter open(const std::string& name) {
    auto file = files_.openForWriting(name, std::nullopt);
    EXPECT_TRUE(file.ok());
    return DeckLineWriter(std::move(file.value()));
  }
  MemoryFileSystem files_;
};

TEST_F(DeckLineWriterTest, LinesEndInCarriageReturnLineFeed) {
  DeckLineWriter writer = open("OUT.QEL");
  ASSERT_TRUE(writer.writeLine(std::string(98, 'a')).ok());
  ASSERT_TRUE(writer.writeLine("b  ").ok());
  ASSERT_TRUE(writer.close().ok());
  EXPECT_EQ(*files_.contents("OUT.QEL"), std::string(98, 'a') + "\r\nb  \r\n");
}

TEST_F(DeckLineWriterTest, EarlierContentsStayUntilTheFirstWriteOut) {
  files_.addFile("OUT.QEL", "old contents");
  DeckLineWriter writer = open("OUT.QEL");
  ASSERT_TRUE(writer.writeLine("new").ok());
  EXPECT_EQ(*files_.contents("OUT.QEL"), "old contents");
  ASSERT_TRUE(writer.close().ok());
  EXPECT_EQ(*files_.contents("OUT.QEL"), "new\r\n");
}

TEST_F(DeckLineWriterTest, NoLinesLeavesAnEmptyFile) {
  files_.addFile("OUT.QEL", "old contents");
  DeckLineWriter writer = open("OUT.QEL");
  ASSERT_TRUE(writer.close().ok());
  EXPECT_EQ(*files_.contents("OUT.QEL"), "");
  EXPECT_TRUE(writer.close().ok());
}

TEST_F(DeckLineWriterTest, ClosingUntouchedKeepsTheFileUntilTheFirstWriteOut) {
  files_.addFile("OUT.QEL", "old contents");
  DeckLineWriter untouched = open("OUT.QEL");
  ASSERT_TRUE(untouched.writeLine("given up").ok());
  ASSERT_TRUE(untouched.closeUntouched().ok());
  EXPECT_FALSE(untouched.isOpen());
  EXPECT_EQ(*files_.contents("OUT.QEL"), "old contents");

  // Once cut, the file holds this run's lines, all of them.
  DeckLineWriter cut = open("OUT.QEL");
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(cut.writeLine(std::string(98, 'r')).ok());
  }
  ASSERT_EQ(files_.contents("OUT.QEL")->size(), 512u);
  ASSERT_TRUE(cut.closeUntouched().ok());
  EXPECT_EQ(files_.contents("OUT.QEL")->size(), 600u);
}

TEST_F(DeckLineWriterTest, WritesOutWhole512ByteBlocksWhenAByteFindsItFull) {
  DeckLineWriter writer = open("OUT.QEL");
  // Five records of 100 bytes and a sixth: the 513th byte forces the
  // first write-out.
  for (int i = 0; i < 5; ++i)
    ASSERT_TRUE(writer.writeLine(std::string(98, 'r')).ok());
  EXPECT_EQ(files_.contents("OUT.QEL")->size(), 0u);
  ASSERT_TRUE(writer.writeLine(std::string(10, 's')).ok());
  EXPECT_EQ(files_.contents("OUT.QEL")->size(), 0u);
  ASSERT_TRUE(writer.writeLine("t").ok());
  EXPECT_EQ(files_.contents("OUT.QEL")->size(), 512u);
}

TEST_F(DeckLineWriterTest, FailedWriteOutGivesUpItsBytes) {
  files_.limitSize("OUT.QEL", 512);
  DeckLineWriter writer = open("OUT.QEL");
  for (int i = 0; i < 6; ++i)
    ASSERT_TRUE(writer.writeLine(std::string(98, 'r')).ok());
  // 600 bytes so far: one block written, 88 bytes buffered. The next
  // block cannot be stored.
  for (int i = 0; i < 4; ++i)
    ASSERT_TRUE(writer.writeLine(std::string(98, 'r')).ok());
  RunError e = writer.writeLine(std::string(98, 'r'));
  EXPECT_EQ(e, RunError(61, location::kWriteBlock));
  EXPECT_EQ(files_.contents("OUT.QEL")->size(), 512u);
  // The failed block is not written again at the close.
  EXPECT_TRUE(writer.close().ok());
  EXPECT_EQ(files_.contents("OUT.QEL")->size(), 512u);
}

}  // namespace
}  // namespace decktag
