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

// The `i`-th record of 98 bytes, each of its own letter.
std::string record(std::size_t i) {
  return std::string(98, static_cast<char>('a' + i % 26));
}

// Gives the writer `count` records and returns the first failure, or
// none; the records after a failure are given to the writer too.
RunError writeRecords(DeckLineWriter& writer, std::size_t count) {
  RunError first;
  for (std::size_t i = 0; i < count; ++i) {
    RunError e = writer.writeLine(record(i));
    if (first.ok()) first = e;
  }
  return first;
}

// The first `count` records with their line ends, as the file holds
// them.
std::string storedRecords(std::size_t count) {
  std::string stored;
  for (std::size_t i = 0; i < count; ++i) stored += record(i) + "\r\n";
  return stored;
}

// A cut that fails leaves the file as it was: the block is not written
// over the earlier contents, neither then nor by later lines, nor by the
// close, which still closes the file.
TEST_F(DeckLineWriterTest, FailedCutLeavesTheFileAsItWas) {
  const std::string earlier(3000, 'o');
  for (const std::string& contents : {earlier, std::string()}) {
    SCOPED_TRACE(contents.size());
    MemoryFileSystem files;
    files.addFile("OUT.QEL", contents);
    files.failCut("OUT.QEL", 57);
    auto opened = files.openForWriting("OUT.QEL", std::nullopt);
    ASSERT_TRUE(opened.ok());
    DeckLineWriter writer(std::move(opened.value()));
    EXPECT_EQ(writeRecords(writer, 5), RunError::none());
    // The sixth record fills the block, which the cut comes before.
    const RunError cut(57, location::kCutOutputDeck);
    EXPECT_EQ(writeRecords(writer, 1), cut);
    // Every later line is refused with the same failure.
    for (const std::string& line : {std::string("x"), std::string(600, 'y')}) {
      EXPECT_EQ(writer.writeLine(line), cut);
    }
    EXPECT_TRUE(writer.close().ok());
    EXPECT_EQ(files.contents("OUT.QEL"), contents);
    EXPECT_EQ(files.openFiles(), 0);
  }
}

// After a write-out that failed, even one the file system would take
// again, nothing more is written: the file keeps the whole lines of the
// write-outs before it, not a later block after a gap.
TEST_F(DeckLineWriterTest, NothingIsWrittenAfterAFailedWriteOut) {
  struct Case {
    int failingWrite;     // 1 for the first write-out
    std::size_t records;  // given to the writer before the close
    std::size_t kept;     // whole records
  };
  const Case cases[] = {{1, 6, 0}, {2, 11, 5}, {2, 12, 5}, {3, 30, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failingWrite);
    MemoryFileSystem files;
    files.addFile("OUT.QEL", std::string(3000, 'o'));
    files.failWrite("OUT.QEL", c.failingWrite, 57);
    auto opened = files.openForWriting("OUT.QEL", std::nullopt);
    ASSERT_TRUE(opened.ok());
    DeckLineWriter writer(std::move(opened.value()));
    EXPECT_EQ(writeRecords(writer, c.records),
              RunError(57, location::kWriteBlock));
    EXPECT_TRUE(writer.close().ok());
    EXPECT_EQ(files.contents("OUT.QEL"), storedRecords(c.kept));
  }
}

// How a file of the writer's fails, if it does.
struct Fault {
  const char* what;
  void (*set)(MemoryFileSystem& files);
};

// The file as it stands after every step, and what each step returned.
struct Trail {
  std::vector<std::string> contents;
  std::vector<RunError> results;
};

// Writes a first line of `lead` bytes, if any, then the records, each
// one given to writeLine or, `inPlace`, made in the writer's room; a
// room is first filled with bytes of no record and given up, as the
// run does when a break keeps a record out. Then closes, twice.
Trail writeThrough(const Fault& fault, std::optional<std::size_t> lead,
                   bool inPlace) {
  MemoryFileSystem files;
  files.addFile("OUT.QEL", std::string(700, 'o'));
  fault.set(files);
  auto opened = files.openForWriting("OUT.QEL", std::nullopt);
  EXPECT_TRUE(opened.ok());
  DeckLineWriter writer(std::move(opened.value()));
  Trail trail;
  const auto note = [&](RunError result) {
    trail.results.push_back(result);
    trail.contents.push_back(*files.contents("OUT.QEL"));
  };
  if (lead) note(writer.writeLine(std::string(*lead, 'l')));
  for (std::size_t i = 0; i < 13; ++i) {
    if (!inPlace) {
      note(writer.writeLine(record(i)));
      continue;
    }
    makeRecord(writer.recordRoom(), std::string(120, '#'));
    makeRecord(writer.recordRoom(), record(i));
    note(writer.writeRecord());
  }
  note(writer.close());
  note(writer.close());
  return trail;
}

// A record made in the writer's room is written as writeLine would
// write its bytes: the same write-outs at the same steps, the same
// failures, the same whole records left when a step fails, wherever
// the room lies against the block's end (across it, its line end
// across it, or just past it) and whatever a given-up room held.
TEST_F(DeckLineWriterTest, RecordMadeInPlaceIsWrittenAsItsLine) {
  const Fault faults[] = {
      {"none", [](MemoryFileSystem&) {}},
      {"nothing stored",
       [](MemoryFileSystem& f) { f.limitSize("OUT.QEL", 0); }},
      {"part of a record",
       [](MemoryFileSystem& f) { f.limitSize("OUT.QEL", 99); }},
      {"one block", [](MemoryFileSystem& f) { f.limitSize("OUT.QEL", 512); }},
      {"two blocks and more",
       [](MemoryFileSystem& f) { f.limitSize("OUT.QEL", 1100); }},
      {"the close's block short",
       [](MemoryFileSystem& f) { f.limitSize("OUT.QEL", 1350); }},
      {"first write-out",
       [](MemoryFileSystem& f) { f.failWrite("OUT.QEL", 1, 57); }},
      {"second write-out",
       [](MemoryFileSystem& f) { f.failWrite("OUT.QEL", 2, 57); }},
      {"the cut", [](MemoryFileSystem& f) { f.failCut("OUT.QEL", 57); }},
      {"the close, bytes lost",
       [](MemoryFileSystem& f) { f.failClose("OUT.QEL", 61, 1290); }},
  };
  // The first line puts the rooms at every kind of place: 10 bytes and
  // its line end make a record end exactly at the block's end and the
  // next begin past it; 11 put a record's line feed past the end, 12
  // its whole line end, 50 its bytes.
  const std::optional<std::size_t> leads[] = {std::nullopt, 0,  10, 11,
                                              12,           50, 600};
  for (const Fault& fault : faults) {
    for (const std::optional<std::size_t> lead : leads) {
      SCOPED_TRACE(std::string(fault.what) + ", first line of " +
                   (lead ? std::to_string(*lead) : "none"));
      const Trail byLine = writeThrough(fault, lead, false);
      const Trail inPlace = writeThrough(fault, lead, true);
      EXPECT_EQ(inPlace.results, byLine.results);
      EXPECT_EQ(inPlace.contents, byLine.contents);
    }
  }
}

}  // namespace
}  // namespace decktag
