#include "support/deck_line_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "platform/error_numbers.h"
#include "support/error_locations.h"
#include "testing/fake_break_request.h"
#include "testing/scripted_input_file.h"

namespace decktag {
namespace {

DeckLineReader readerOf(std::string bytes, std::size_t piece) {
  return DeckLineReader(
      std::make_unique<ScriptedInputFile>(std::move(bytes), piece));
}

// Reads lines the way the run does, testing the end after every line.
// Returns the lines, or stops at the first error and records it.
struct ReadOutcome {
  std::vector<std::string> lines;
  int error = 0;
  ErrorLocation where;
};

ReadOutcome readAll(DeckLineReader& reader) {
  ReadOutcome out;
  for (;;) {
    Result<std::string_view> line = reader.readLine();
    if (!line.ok()) {
      out.error = line.error().number();
      out.where = line.error().location();
      return out;
    }
    out.lines.emplace_back(line.value());
    Result<bool> end = reader.atEnd();
    if (!end.ok()) {
      out.error = end.error().number();
      return out;
    }
    if (end.value()) return out;
  }
}

struct LineCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
  int error;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LineEndRules : public ::testing::TestWithParam<LineCase> {};

// Read in one block, lines whole in it are taken in one piece; read in
// pieces of one byte, the byte rules take them. Every other piece size
// puts a block boundary at every place of the deck.
TEST_P(LineEndRules, SameLinesWhereverTheBlocksEnd) {
  const LineCase& c = GetParam();
  std::vector<std::size_t> pieces = {DeckLineReader::kBlockSize};
  for (std::size_t piece = 1; piece <= c.bytes.size(); ++piece) {
    pieces.push_back(piece);
  }
  for (std::size_t piece : pieces) {
    SCOPED_TRACE("pieces of " + std::to_string(piece));
    DeckLineReader reader = readerOf(c.bytes, piece);
    ReadOutcome out = readAll(reader);
    EXPECT_EQ(out.lines, c.lines);
    EXPECT_EQ(out.error, c.error);
  }
}

const std::string kCtrlZ(1, '\x1a');
const std::string kNul(1, '\0');

// The deck's first carriage return or line feed tells how its lines
// end. The decks of the after-line-feed rule begin with a line ended by
// a carriage return, so that they are read the DOS way.
INSTANTIATE_TEST_SUITE_P(
    DeckLineReaderTest, LineEndRules,
    ::testing::Values(
        LineCase{"CrLf", "A\r\nB\r\n", {"A", "B"}, 0},
        LineCase{"CrAlone", "A\rB\r", {"A", "B"}, 0},
        LineCase{"SecondCrIsAnEmptyLine", "A\r\r\nB", {"A", "", "B"}, 0},
        LineCase{"LfAfterTheLineEndStartsTheNextLine",
                 "A\r\n\nB\r\n",
                 {"A", "\nB"},
                 0},
        LineCase{"LfInsideADosLine", "0\r\nA\nB\n", {"0", "A\nB\n"}, 0},
        LineCase{
            "CrAfterLfStaysInTheLine", "0\rA\n\rB\r\n", {"0", "A\n\rB"}, 0},
        LineCase{
            "OnlyOneCrAfterLfStays", "0\r\nA\n\r\rB", {"0", "A\n\r", "B"}, 0},
        LineCase{"RunOfLfsKeepsTheCr", "0\r\nA\n\n\rB\r", {"0", "A\n\n\rB"}, 0},
        LineCase{"NulDropped", "A" + kNul + "B\r\n", {"AB"}, 0},
        LineCase{"NulEndsTheAfterLineFeedRule",
                 "0\r\nA\n" + kNul + "\rB",
                 {"0", "A\n", "B"},
                 0},
        LineCase{"FirstLineEndIsCr", "A\r\nB\nC\r\n", {"A", "B\nC"}, 0},
        LineCase{"UnixLfEndsLines", "A\nB\n", {"A", "B"}, 0},
        LineCase{"UnixCrStillEndsLines",
                 "A\nB\r\nC\rD\n\nE",
                 {"A", "B", "C", "D", "", "E"},
                 0},
        LineCase{"UnixCrAfterLfIsAnEmptyLine", "A\n\rB\n", {"A", "", "B"}, 0},
        LineCase{"NulBeforeTheFirstLineEnd", kNul + "A\nB", {"A", "B"}, 0},
        LineCase{"UnixLinesOfLfOnly", kNul + "\n\n", {"", ""}, 0},
        LineCase{
            "UnixNulDropped", "A\nB" + kNul + "C\nD\r", {"A", "BC", "D"}, 0},
        LineCase{"UnixCtrlZ", "A\nB" + kCtrlZ + "C\n", {"A", "B"}, 0},
        LineCase{
            "CtrlZBeforeTheFirstLineEnd", "A" + kCtrlZ + "\nB\n", {"A"}, 0},
        LineCase{"CtrlZAfterALine", "A\r\n" + kCtrlZ + "B\r\n", {"A"}, 0},
        LineCase{"CtrlZInsideALine", "A" + kCtrlZ + "B\r\n", {"A"}, 0},
        LineCase{"CtrlZRightAfterCr", "A\r" + kCtrlZ + "\nB", {"A"}, 0},
        LineCase{"EmptyFile", "", {}, error::kInputPastEndOfFile},
        LineCase{"OnlyCtrlZ", kCtrlZ + "A\r\n", {}, error::kInputPastEndOfFile},
        LineCase{"OnlyNuls", std::string(5, '\0'), {""}, 0},
        LineCase{"LastLineWithoutLineEnd", "A\r\nBC", {"A", "BC"}, 0},
        LineCase{"UnixLastLineWithoutLineEnd", "A\nBC", {"A", "BC"}, 0},
        LineCase{"BytesFrom128AndTabsPass",
                 "\t\x80\xff\x01 x\r\n",
                 {"\t\x80\xff\x01 x"},
                 0},
        LineCase{"Line300Bytes",
                 std::string(300, 'x') + "\r\ny",
                 {std::string(300, 'x'), "y"},
                 0},
        LineCase{"UnixLine300Bytes",
                 std::string(300, 'x') + "\ny\n",
                 {std::string(300, 'x'), "y"},
                 0}),
    [](const ::testing::TestParamInfo<LineCase>& info) {
      return std::string(info.param.name);
    });

// Lines of every kind side by side, so that each of them, and each of
// their line ends, falls on a block boundary for some piece size: the
// lines taken in one piece must be the ones the byte rules give.
TEST(DeckLineReaderTest, WholeLinesAgreeWithTheByteRulesAtEveryBoundary) {
  const std::string card = "XSEC      1.00      2.00      0.035";
  const std::string dosDeck = card + "\r\n" + card + "\r" + "\r\n" + card +
                              "\n" + card + "\r\n" + "A" + kNul + "B\r\n" +
                              card + "\n\rC\r\n" + "\r\n\n" + card + "\r\n" +
                              card + "\r" + kCtrlZ + "never read\r\n";
  const std::vector<std::string> dosLines = {
      card, card,        "",  card + "\n" + card, "AB", card + "\n\rC",
      "",   "\n" + card, card};
  const std::string unixDeck = card + "\n" + card + "\r\n" + card + "\n\n" +
                               "A" + kNul + "B\n" + card + "\r\r" + card +
                               "\n" + kCtrlZ + "never read\n";
  const std::vector<std::string> unixLines = {card, card, card, "",
                                              "AB", card, "",   card};
  for (const auto& [bytes, expected] :
       {std::pair(dosDeck, dosLines), std::pair(unixDeck, unixLines)}) {
    for (std::size_t piece = 1; piece <= bytes.size() + 1; ++piece) {
      DeckLineReader reader = readerOf(bytes, piece);
      ReadOutcome out = readAll(reader);
      EXPECT_EQ(out.lines, expected) << "pieces of " << piece;
      EXPECT_EQ(out.error, 0) << "pieces of " << piece;
    }
  }
}

// Every byte value at every place of a line, among ordinary bytes and
// among other bytes below 32: only carriage return, line feed, NUL and
// the end-of-file mark are treated, every other byte stays in the line.
TEST(DeckLineReaderTest, UntreatedBytesStayInTheLine) {
  for (int value = 0; value < 256; ++value) {
    if (value == 13 || value == 10 || value == 0 || value == 26) continue;
    for (std::size_t at = 0; at < 20; ++at) {
      for (char around : {'x', '\t', '\x1f', '\xff'}) {
        std::string line(20, around);
        line[at] = static_cast<char>(value);
        for (std::size_t piece : {std::size_t{1}, DeckLineReader::kBlockSize}) {
          DeckLineReader reader = readerOf("A\r\n" + line + "\r\n", piece);
          ReadOutcome out = readAll(reader);
          ASSERT_EQ(out.lines, (std::vector<std::string>{"A", line}))
              << "byte " << value << " at " << at << " among "
              << static_cast<int>(static_cast<unsigned char>(around))
              << ", pieces of " << piece;
        }
      }
    }
  }
}

// The line end is looked for many bytes at a time: a line of every
// length up to beyond a record ends where its carriage return stands,
// and a line feed at any place of it stays in the line of a DOS-ended
// deck and ends it in a Unix-ended one.
TEST(DeckLineReaderTest, LinesEndAtTheirLineEndWhateverTheirLength) {
  for (std::size_t length = 0; length <= 100; ++length) {
    const std::string line(length, 'x');
    DeckLineReader reader =
        readerOf("A\r\n" + line + "\r\nB\r\n", DeckLineReader::kBlockSize);
    EXPECT_EQ(readAll(reader).lines, (std::vector<std::string>{"A", line, "B"}))
        << "length " << length;
    for (std::size_t at = 0; at < length; ++at) {
      std::string withFeed = line;
      withFeed[at] = '\n';
      DeckLineReader unixEnded =
          readerOf("A\n" + withFeed + "\nB\n", DeckLineReader::kBlockSize);
      EXPECT_EQ(readAll(unixEnded).lines,
                (std::vector<std::string>{"A", line.substr(0, at),
                                          line.substr(at + 1), "B"}))
          << "line feed at " << at << " of " << length;
      // Right before the carriage return, a line feed would take that
      // into the line too.
      if (at + 1 == length) continue;
      DeckLineReader dosEnded = readerOf("A\r\n" + withFeed + "\r\nB\r\n",
                                         DeckLineReader::kBlockSize);
      EXPECT_EQ(readAll(dosEnded).lines,
                (std::vector<std::string>{"A", withFeed, "B"}))
          << "line feed at " << at << " of " << length;
    }
  }
}

// Blocks of the full size, read from a deck whose first block is
// filled with lines of 80 bytes up to its last sixteen: each case's
// bytes follow, their sixteenth the block's last byte.
TEST(DeckLineReaderTest, LinesOnTheEdgeOfAFullBlock) {
  constexpr std::size_t kBlock = DeckLineReader::kBlockSize;
  const std::string y15(15, 'y');
  const struct {
    const char* name;
    const char* fillerEnd;
    std::string tail;
    std::vector<std::string> lines;
  } cases[] = {
      {"DOS line feed in the next block",
       "\r\n",
       y15 + "\r\nB\r\n",
       {y15, "B"}},
      {"DOS carriage return alone", "\r\n", y15 + "\rB\r\n", {y15, "B"}},
      {"DOS second carriage return", "\r\n", y15 + "\r\r\n", {y15, ""}},
      {"DOS line feed inside the line",
       "\r\n",
       y15 + "\n\rB\r\n",
       {y15 + "\n\rB"}},
      {"Unix line feed", "\n", y15 + "\nB\n", {y15, "B"}},
      {"Unix carriage return", "\n", y15 + "\r\nB\n", {y15, "B"}},
      {"NUL", "\r\n", y15 + kNul + "B\r\n", {y15 + "B"}},
      {"end-of-file mark", "\n", y15 + kCtrlZ + "\nB\n", {y15}},
      {"end-of-file mark after it",
       "\r\n",
       y15 + "\r" + kCtrlZ + "B\r\n",
       {y15}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string filler =
        std::string(80 - std::strlen(c.fillerEnd), 'x') + c.fillerEnd;
    std::string deck;
    std::vector<std::string> lines;
    while (deck.size() + filler.size() <= kBlock - 16) {
      deck += filler;
      lines.push_back(filler.substr(0, 80 - std::strlen(c.fillerEnd)));
    }
    ASSERT_EQ(deck.size(), kBlock - 16);
    deck += c.tail;
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    for (std::size_t piece : {kBlock, std::size_t{1}}) {
      DeckLineReader reader = readerOf(deck, piece);
      ReadOutcome out = readAll(reader);
      EXPECT_EQ(out.error, 0) << "pieces of " << piece;
      EXPECT_EQ(out.lines, lines) << "pieces of " << piece;
    }
  }
}

TEST(DeckLineReaderTest, LineOfMaximumLengthIsReadWhole) {
  std::string longest(DeckLineReader::kMaxLineLength, 'x');
  for (const char* lineEnd : {"\r\n", "\n"}) {
    // NULs are dropped before the length counts.
    DeckLineReader reader = readerOf(longest + kNul + lineEnd + longest,
                                     DeckLineReader::kBlockSize);
    ReadOutcome out = readAll(reader);
    EXPECT_EQ(out.error, 0);
    ASSERT_EQ(out.lines.size(), 2u);
    EXPECT_EQ(out.lines[0], longest);
    EXPECT_EQ(out.lines[1], longest);
  }
}

TEST(DeckLineReaderTest, LongerLineFailsWithError5) {
  const std::string tooLong(DeckLineReader::kMaxLineLength + 1, 'x');
  const std::string afterALine = std::string("A\r\n").append(tooLong);
  const std::string withLineFeeds =
      std::string("A\r\n\n").append(tooLong, 1).append("\n");
  for (const std::string& bytes :
       {tooLong, tooLong + "\r\n", withLineFeeds, afterALine, tooLong + "\n",
        "A\n" + tooLong + "\n"}) {
    for (std::size_t piece : {std::size_t{1000}, DeckLineReader::kBlockSize}) {
      DeckLineReader reader = readerOf(bytes, piece);
      ReadOutcome out = readAll(reader);
      EXPECT_EQ(out.error, error::kIllegalFunctionCall);
    }
  }
}

// A line that lies whole in the block just read is handed out where it
// stands there, valid until the next readLine, atEnd or close; a line
// the byte rules take (the first, read before any block, and here every
// line read a byte at a time) is put together in the one line buffer,
// which is reused, not reallocated.
TEST(DeckLineReaderTest, CommonLineIsAViewIntoTheBlockRead) {
  std::string deck;
  for (int i = 0; i < 100; ++i)
    deck += std::string(80, static_cast<char>('a' + i % 26)) + "\r\n";
  for (std::size_t piece : {DeckLineReader::kBlockSize, std::size_t{1}}) {
    SCOPED_TRACE("pieces of " + std::to_string(piece));
    DeckLineReader reader = readerOf(deck, piece);
    const char* buffer = reader.readLine().value().data();
    const char* second = nullptr;
    for (std::size_t i = 1; i < 100; ++i) {
      Result<std::string_view> line = reader.readLine();
      ASSERT_TRUE(line.ok());
      EXPECT_EQ(line.value(), std::string(80, 'a' + i % 26));
      if (i == 1) second = line.value().data();
      const char* expected = piece == 1 ? buffer : second + (i - 1) * 82;
      EXPECT_EQ(line.value().data(), expected);
    }
    // Read in one block, the second line is no longer in the line buffer.
    if (piece != 1) {
      EXPECT_NE(second, buffer);
    }
  }
}

TEST(DeckLineReaderTest, EndTestStaysTrueAndConsumesNothing) {
  DeckLineReader reader = readerOf("A\r\nB", 1);
  EXPECT_FALSE(reader.atEnd().value());
  EXPECT_FALSE(reader.atEnd().value());
  EXPECT_EQ(reader.readLine().value(), "A");
  EXPECT_FALSE(reader.atEnd().value());
  EXPECT_EQ(reader.readLine().value(), "B");
  EXPECT_TRUE(reader.atEnd().value());
  EXPECT_TRUE(reader.atEnd().value());
  EXPECT_EQ(reader.readLine().error().number(), error::kInputPastEndOfFile);
  EXPECT_TRUE(reader.atEnd().value());
}

// After every line the offset is where the next one starts, its line
// end and the dropped NULs behind it, wherever the blocks end; in front
// of the end-of-file mark it is where the mark stands.
TEST(DeckLineReaderTest, OffsetIsWhereTheNextLineStarts) {
  const struct {
    std::string bytes;
    std::vector<std::uint64_t> offsets;
  } cases[] = {
      {"A\r\nB\r\n", {3, 6}},
      {"A\rB\r\r\nC", {2, 4, 6, 7}},
      {"0\r\nA\nB\n\rC\r", {3, 10}},
      {"A" + kNul + "B\nCD\r\nE", {4, 8, 9}},
      {"A\r\nB" + kCtrlZ + "C\r\n", {3, 4}},
  };
  for (const auto& c : cases) {
    for (std::size_t piece = 1; piece <= c.bytes.size(); ++piece) {
      DeckLineReader reader = readerOf(c.bytes, piece);
      std::vector<std::uint64_t> offsets;
      do {
        ASSERT_TRUE(reader.readLine().ok());
        offsets.push_back(reader.offset());
      } while (!reader.atEnd().value());
      EXPECT_EQ(offsets, c.offsets) << "pieces of " << piece;
    }
  }
}

TEST(DeckLineReaderTest, NothingIsReadAfterTheEndOfFileMark) {
  auto file = std::make_unique<ScriptedInputFile>("A\r\n" + kCtrlZ + "more", 4);
  ScriptedInputFile* watched = file.get();
  DeckLineReader reader(std::move(file));
  ReadOutcome out = readAll(reader);
  EXPECT_EQ(out.lines, std::vector<std::string>{"A"});
  int readsAtEnd = watched->reads();
  EXPECT_TRUE(reader.atEnd().value());
  EXPECT_EQ(reader.readLine().error().number(), error::kInputPastEndOfFile);
  EXPECT_EQ(watched->reads(), readsAtEnd);
}

TEST(DeckLineReaderTest, ReadFailureIsReported) {
  for (std::size_t failFrom : {0u, 2u, 3u}) {
    auto file = std::make_unique<ScriptedInputFile>("AB\r\nCD\r\n", 1);
    file->failReadsFrom(failFrom, error::kPathFileAccessError);
    DeckLineReader reader(std::move(file));
    ReadOutcome out = readAll(reader);
    EXPECT_EQ(out.error, error::kPathFileAccessError) << failFrom;
    EXPECT_EQ(out.where, location::kReadBlock) << failFrom;
  }
}

// A deck of NUL bytes makes no line however long it runs: the break is
// looked at before every block, not only between lines.
TEST(DeckLineReaderTest, BreakEndsALineThatNeverEnds) {
  constexpr std::size_t kBlock = DeckLineReader::kBlockSize;
  auto file = std::make_unique<ScriptedInputFile>(
      std::string(10 * kBlock, '\0'), kBlock);
  ScriptedInputFile* watched = file.get();
  FakeBreakRequest breakRequest;
  breakRequest.requestAtLook = 3;
  DeckLineReader reader(std::move(file), &breakRequest);
  Result<std::string_view> line = reader.readLine();
  ASSERT_FALSE(line.ok());
  EXPECT_EQ(line.error().number(), error::kDeviceIoError);
  EXPECT_EQ(line.error().location(), location::kReadBlock);
  EXPECT_EQ(watched->reads(), 2);
}

TEST(DeckLineReaderTest, ClosedReaderHasNothingLeft) {
  DeckLineReader reader = readerOf("A\r\n", 10);
  EXPECT_TRUE(reader.close().ok());
  EXPECT_FALSE(reader.isOpen());
  EXPECT_TRUE(reader.atEnd().value());
  EXPECT_EQ(reader.readLine().error().number(), error::kInputPastEndOfFile);
  EXPECT_TRUE(reader.close().ok());
}

TEST(IsBlankLineTest, OnlyBlanksCount) {
  EXPECT_TRUE(isBlankLine(""));
  EXPECT_TRUE(isBlankLine("   "));
  for (std::string_view notBlank : {"\t", "\n", "\r", " \t ", "  x", "$"}) {
    EXPECT_FALSE(isBlankLine(notBlank)) << notBlank;
  }
  EXPECT_FALSE(isBlankLine(std::string_view("\0", 1)));
}

// The counters' view of a line, which decktag's run, the deck analysis
// and the example cards all take: only a leading "$" makes a counted
// line no card, and only blanks make a line no line at all.
TEST(CountedAsTest, BlankLinesAreSkippedDollarLinesAreNoCards) {
  struct Case {
    std::string_view line;
    CountedLine counted;
  };
  const Case cases[] = {
      {"", CountedLine::kSkipped}, {"   ", CountedLine::kSkipped},
      {"$", CountedLine::kLine},   {"$ DA", CountedLine::kLine},
      {"$$", CountedLine::kLine},  {" $", CountedLine::kCard},
      {"DA", CountedLine::kCard},  {"\t", CountedLine::kCard},
      {"  x", CountedLine::kCard}, {"D$", CountedLine::kCard},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(countedAs(c.line), c.counted) << '"' << c.line << '"';
  }
}

// Whether a line is read back whole as one card, as the first card of a
// deck or after another: the deck's first line end tells how its lines
// end, so a lone line feed ends the first card but stays inside a card
// after one that ends with a carriage return.
TEST(ReadsAsCardAfterTest, TheReaderGivesTheLineBackWhole) {
  const struct {
    std::string before;
    std::string line;
    bool whole;
  } cases[] = {
      {"", "DA", true},
      {"", "", false},
      {"", "   ", false},
      {"", "DA\nX", false},
      {"*", "DA\nX", true},
      {"", "DA\n\rX", false},
      {"*", "DA\n\rX", true},
      {"", "DA\rX", false},
      {"*", "DA\rX", false},
      {"", std::string("DA\0X", 4), false},
      {"", "DA\x1AX", false},
      {"", std::string(32766, 'X'), true},
      {"", std::string(32767, 'X'), false},
      {"   ", "DA", false},
      {"*\nX", "DA", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(readsAsCardAfter(c.before, c.line), c.whole)
        << '"' << c.before << "\" then \"" << c.line.substr(0, 20) << '"';
  }
}

}  // namespace
}  // namespace decktag
