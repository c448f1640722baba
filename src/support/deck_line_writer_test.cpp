#include "support/deck_line_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
  // The block that was stored ends inside the sixth line, which is cut
  // off: five whole lines stay.
  EXPECT_EQ(files_.contents("OUT.QEL")->size(), 500u);
  // The failed block is not written again at the close.
  EXPECT_TRUE(writer.close().ok());
  EXPECT_EQ(files_.contents("OUT.QEL")->size(), 500u);
}

// The lines the writer was given, and what stays of them when the file
// stores no more than `stored` bytes.
std::string wholeLinesWithin(const std::vector<std::string>& lines,
                             std::size_t stored) {
  std::string kept;
  for (const std::string& line : lines) {
    if (kept.size() + line.size() + 2 > stored) break;
    kept += line + "\r\n";
  }
  return kept;
}

// Whatever part of a write-out the file stores, at the run's write-outs
// or at the close's, what stays is whole lines: the last one cut back,
// however long the lines and whatever bytes they hold. A line end is
// where the writer put one, not where CR LF stands.
TEST_F(DeckLineWriterTest, FullFileIsCutBackToItsLastWholeLine) {
  const std::vector<std::string> records(12, std::string(98, 'r'));
  const std::vector<std::string> mixed = {
      "short", std::string(700, 'l'),  "a\r\nb\r\nc", "", std::string(98, 'r'),
      "x\r\n", std::string(1500, 'm'), "end"};
  struct Case {
    const char* what;
    const std::vector<std::string>& lines;
    std::size_t capacity;
  };
  const Case cases[] = {
      {"nothing stored", records, 0},
      {"part of the first block", records, 99},
      {"the first block whole", records, 512},
      {"a block that ends a line", records, 1100},
      {"part of the close's block", records, 1150},
      {"all but a byte", records, 1199},
      {"long lines, inside the first", mixed, 300},
      {"long lines, inside CR LF of a line", mixed, 712},
      {"long lines, inside the longest", mixed, 2000},
      {"long lines, exactly a line end", mixed, 2327},
      {"long lines, the last byte short", mixed, 2331},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem files;
    files.limitSize("OUT.QEL", c.capacity);
    auto opened = files.openForWriting("OUT.QEL", std::nullopt);
    ASSERT_TRUE(opened.ok());
    DeckLineWriter writer(std::move(opened.value()));
    RunError failed;
    for (const std::string& line : c.lines) {
      failed = writer.writeLine(line);
      if (!failed.ok()) break;
    }
    if (failed.ok()) failed = writer.close();
    EXPECT_EQ(failed.number(), 61);
    EXPECT_TRUE(writer.close().ok());
    EXPECT_EQ(files.contents("OUT.QEL"), wholeLinesWithin(c.lines, c.capacity));
  }
}

// A close that fails with the last bytes lost, as a file system may
// report only then, leaves whole lines too: the file is cut back
// before it is closed for good, and the close's failure is told.
TEST_F(DeckLineWriterTest, FailedCloseIsCutBackToItsLastWholeLine) {
  const std::vector<std::string> lines(7, std::string(98, 'r'));
  struct Case {
    std::size_t kept;
    std::size_t whole;
  };
  const Case cases[] = {{650, 600}, {600, 600}, {512, 500}, {700, 700}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kept);
    MemoryFileSystem files;
    files.failClose("OUT.QEL", 61, c.kept);
    auto opened = files.openForWriting("OUT.QEL", std::nullopt);
    ASSERT_TRUE(opened.ok());
    DeckLineWriter writer(std::move(opened.value()));
    for (const std::string& line : lines)
      ASSERT_TRUE(writer.writeLine(line).ok());
    EXPECT_EQ(writer.close(), RunError(61, location::kCloseFile));
    EXPECT_EQ(files.contents("OUT.QEL")->size(), c.whole);
    EXPECT_EQ(files.openFiles(), 0);
    EXPECT_TRUE(writer.close().ok());
  }
}

}  // namespace
}  // namespace decktag
