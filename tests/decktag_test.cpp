// decktag run on real files with standard output and standard input
// redirected: the plain stream it writes, the line on standard error
// for every end but the normal one, the files it leaves and its exit
// status.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "deck_files.h"
#include "program_runner.h"
#include "testing/scratch_directory.h"

namespace decktag::blackbox {
namespace {

const std::string kProgram = DECKTAG_PROGRAM;

class DecktagTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_.write("VELTRA.FND", unmatchedDataFile()); }

  ProgramResult run(const std::vector<std::string>& args) {
    return runProgram(kProgram, args, dir_.path());
  }
  // The names in the directory besides the data file.
  std::vector<std::string> filesMade() const {
    std::set<std::string> names = dir_.entries();
    names.erase("VELTRA.FND");
    return {names.begin(), names.end()};
  }

  ScratchDirectory dir_;
};

// The number of the first 100-byte record in which two output decks
// differ.
std::size_t firstDifferentRecord(const std::string& a, const std::string& b) {
  const auto differs = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  return static_cast<std::size_t>(differs.first - a.begin()) / 100 + 1;
}

// Every line but the blank ones becomes a record of 98 columns and the
// line end, in the order of the deck, each the next 100 bytes of the
// output deck, whatever the output deck held before.
TEST_F(DecktagTest, ConvertsEveryNonBlankLineInto98Columns) {
  struct Case {
    std::string what;
    std::string deck;
    std::vector<std::string> cards;
    std::string output;      // the name on the command line
    std::string outputFile;  // the file it names
  };
  const std::vector<std::string> lines = {
      "BRDG      MAX  1.0",
      "",
      "     ",
      "$ comment line",
      "\tTAB FIRST",
      "LONG" + std::string(150, '.') + "END",
      "\x80\xfe high bytes",
  };
  std::vector<std::string> large;
  for (int i = 0; i < 20000; ++i) {
    large.push_back("CARD " + std::to_string(i) + std::string(i % 120, '+'));
  }
  const Case cases[] = {
      {"lines of every kind",
       deckOf(lines),
       {lines[0], lines[3], lines[4], lines[5], lines[6]},
       "OUT",
       "OUT.QEL"},
      // In a deck whose first line ends in CR LF a lone line feed is
      // data: the card keeps it, and its record is two lines to a tool
      // that counts line feeds.
      {"a lone line feed",
       "BRDG      MAX\r\nBRDG\nLEFT\r\nBRDG      LEFT\r\n",
       {"BRDG      MAX", "BRDG\nLEFT", "BRDG      LEFT"},
       "OUT",
       "OUT.QEL"},
      // The deck's first line end decides for all its lines: the same
      // "C\nD\r\n" is two lines after a line feed, one after a CR LF.
      {"a first line ending in a line feed",
       "A\nB\r\nC\nD\r\n",
       {"A", "B", "C", "D"},
       "OUT",
       "OUT.QEL"},
      {"a first line ending in CR LF",
       "A\r\nC\nD\r\n",
       {"A", "C\nD"},
       "OUT",
       "OUT.QEL"},
      {"a large deck", deckOf(large), large, "BIG.QEL", "BIG.QEL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir_.write("IN.DAT", c.deck);
    dir_.write(c.outputFile, "earlier contents that must go");
    ProgramResult result = run({"IN.DAT", c.output});
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    const std::optional<std::string> output = dir_.read(c.outputFile);
    ASSERT_TRUE(output);
    EXPECT_EQ(output->size(), 100u * c.cards.size());
    const std::string records = recordsOf(c.cards);
    // Not EXPECT_EQ: a failure would print megabytes.
    EXPECT_TRUE(*output == records)
        << "first different record: " << firstDifferentRecord(*output, records);
    std::ptrdiff_t lineFeeds = std::ssize(c.cards);
    for (const std::string& card : c.cards) {
      lineFeeds += std::count(card.begin(), card.end(), '\n');
    }
    EXPECT_EQ(std::count(output->begin(), output->end(), '\n'), lineFeeds);
    EXPECT_EQ(result.out.find("Critical Error"), std::string::npos);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(dir_.read("IN.DAT"), c.deck);
  }
}

// An output deck that is a symbolic link is written through it, as cp
// does: the file it leads to, elsewhere, holds the records, and the
// link stays a link.
TEST_F(DecktagTest, OutputDeckThatIsASymbolicLinkIsWrittenThroughIt) {
  const std::vector<std::string> cards = {"CARD ONE", "CARD TWO"};
  dir_.write("IN.DAT", deckOf(cards));
  dir_.makeDirectory("ELSEWHERE");
  dir_.write("ELSEWHERE/REAL.QEL", "earlier contents that must go");
  ASSERT_EQ(symlink("ELSEWHERE/REAL.QEL", dir_.pathOf("LINKED.QEL").c_str()),
            0);
  ProgramResult result = run({"IN.DAT", "LINKED"});
  EXPECT_EQ(result.status, 0) << result.out << result.err;
  EXPECT_EQ(dir_.read("ELSEWHERE/REAL.QEL"), recordsOf(cards));
  EXPECT_TRUE(std::filesystem::is_symlink(dir_.pathOf("LINKED.QEL")));
  EXPECT_EQ(std::filesystem::read_symlink(dir_.pathOf("LINKED.QEL")),
            "ELSEWHERE/REAL.QEL");
  EXPECT_EQ(filesMade(),
            (std::vector<std::string>{"ELSEWHERE", "IN.DAT", "LINKED.QEL"}));
}

TEST_F(DecktagTest, StartupMessagesAreWrittenAfterABeep) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{},
       "Parameters required on command line are input file and output file"},
      {{"IN.DAT"},
       "Parameters required on command line are input file and output file"},
      {{"IN.DAT", "OUT", "MORE"},
       "Parameters required on command line are input file and output file"},
      {{"IN.DAT", "OUT.TXT"}, "Output file must have extension of: .QEL"},
      // The only "." stands in a directory part.
      {{"IN.DAT", "../OUT"}, "Output file must have extension of: .QEL"},
      {{"IN.DAT", "ABCDEFGHI"}, "Invalid file name: ABCDEFGHI.QEL"},
      {{"IN.QEL", "in"}, "Input file can not equal output file"},
  };
  dir_.write("IN.DAT", deckOf({"CARD"}));
  dir_.write("IN.QEL", deckOf({"CARD"}));
  for (const Case& c : cases) {
    ProgramResult result = run(c.args);
    EXPECT_EQ(result.status, 2) << c.message;
    EXPECT_EQ(result.out, "\a" + c.message + "\r\n");
    EXPECT_EQ(result.err, "decktag: " + c.message + "\n");
    EXPECT_EQ(filesMade(), (std::vector<std::string>{"IN.DAT", "IN.QEL"}));
    EXPECT_EQ(dir_.read("IN.QEL"), deckOf({"CARD"}));
  }
}

// Past ten words, or with a card deck that is not there, the run ends in
// the trap and makes no file. A deck whose name is an option's is named
// with its directory: an option first and followed by other words is
// refused (see the conventions tests).
TEST_F(DecktagTest, CommandLineTrapsEndTheRunAndMakeNoFile) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
    std::string err;
  };
  const Case cases[] = {
      {{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K"},
       "\aCritical Error Occured:  9 \r\n"
       "\r\nSubscript out of range in line 0 of module MIRDAL   at "
       "address 1000:0010\r\n",
       "decktag: Subscript out of range (error 9)\n"},
      {{"missing.dat", "out"},
       "\aCritical Error Occured:  53 \r\n\r\nCannot find file: "
       "MISSING.DAT\r\n\r\n",
       "decktag: cannot find file MISSING.DAT (error 53)\n"},
      {{"./--help", "OUT"},
       "\aCritical Error Occured:  53 \r\n\r\nCannot find file: "
       "./--HELP\r\n\r\n",
       "decktag: cannot find file ./--HELP (error 53)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    ProgramResult result = run(c.args);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(filesMade(), std::vector<std::string>{});
  }
}

TEST_F(DecktagTest, EmptyCardDeckLeavesAnEmptyOutputDeck) {
  for (const std::string& deck : {std::string(), std::string("\x1a"
                                                             "CARD\r\n")}) {
    dir_.write("EMPTY.DAT", deck);
    dir_.write("OUT.QEL", "earlier contents");
    ProgramResult result = run({"EMPTY.DAT", "OUT"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out,
              "\aCritical Error Occured:  62 \r\n"
              "\r\nInput past end of file in line 0 of module MIRDAL   at "
              "address 5000:0010\r\n");
    EXPECT_EQ(result.err,
              "decktag: EMPTY.DAT: Input past end of file (error 62)\n");
    EXPECT_EQ(dir_.read("OUT.QEL"), "");
  }
}

TEST_F(DecktagTest, CardDeckUnderAnotherNameIsNeverEmptied) {
  dir_.write("DECK.QEL", deckOf({"CARD ONE", "CARD TWO"}));
  ASSERT_EQ(
      link(dir_.pathOf("DECK.QEL").c_str(), dir_.pathOf("LINKED.QEL").c_str()),
      0);
  ASSERT_EQ(symlink("DECK.QEL", dir_.pathOf("SYM.QEL").c_str()), 0);
  ASSERT_EQ(symlink(".", dir_.pathOf("D").c_str()), 0);
  struct Case {
    std::string input;
    std::string output;
  };
  const Case cases[] = {
      {"DECK.QEL", "./DECK.QEL"}, {"DECK.QEL", ".//DECK.QEL"},
      {"DECK.QEL", "LINKED.QEL"}, {"DECK.QEL", "SYM.QEL"},
      {"DECK.QEL", "D/DECK.QEL"}, {"SYM.QEL", "DECK.QEL"},
      {"D/DECK.QEL", "DECK"},     {"LINKED.QEL", "SYM.QEL"},
  };
  const std::vector<std::string> before = filesMade();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input + " " + c.output);
    ProgramResult result = run({c.input, c.output});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out,
              "\aCritical Error Occured:  55 \r\n"
              "\r\nFile already open in line 0 of module MIRDAL   at address "
              "1000:0030\r\n");
    const std::string named = c.output.find(".QEL") == std::string::npos
                                  ? c.output + ".QEL"
                                  : c.output;
    EXPECT_EQ(result.err,
              "decktag: " + named + ": File already open (error 55)\n");
    EXPECT_EQ(dir_.read("DECK.QEL"), deckOf({"CARD ONE", "CARD TWO"}));
    EXPECT_EQ(filesMade(), before);
  }
}

TEST_F(DecktagTest, NamesFindTheirFilesWhateverTheCase) {
  dir_.write("lower.dat", deckOf({"LOWER"}));
  dir_.write("UPPER.DAT", deckOf({"UPPER"}));
  ProgramResult lower = run({"LOWER.DAT", "A"});
  EXPECT_EQ(lower.status, 0) << lower.out;
  ProgramResult upper = run({"upper.dat", "b"});
  EXPECT_EQ(upper.status, 0) << upper.out;
  EXPECT_EQ(dir_.read("A.QEL"), recordsOf({"LOWER"}));
  EXPECT_EQ(dir_.read("B.QEL"), recordsOf({"UPPER"}));
}

TEST_F(DecktagTest, OutputDeckThatCannotBeOpenedEndsInTheTrap) {
  dir_.write("IN.DAT", deckOf({"CARD"}));
  dir_.makeDirectory("DIR.QEL");
  struct Case {
    std::string output;
    std::string number;
    std::string message;
  };
  const Case cases[] = {
      {"DIR", "75", "Path/File access error"},
      {"ND/OUT", "76", "Path not found"},
  };
  for (const Case& c : cases) {
    ProgramResult result = run({"IN.DAT", c.output});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "\aCritical Error Occured:  " + c.number +
                              " \r\n\r\n" + c.message +
                              " in line 0 of module MIRDAL   at address "
                              "1000:0030\r\n");
    EXPECT_EQ(result.err, "decktag: " + c.output + ".QEL: " + c.message +
                              " (error " + c.number + ")\n");
    EXPECT_EQ(dir_.read("IN.DAT"), deckOf({"CARD"}));
  }
}

// The numbers after each occurrence of `label` in the plain stream.
std::vector<unsigned long> numbersAfter(const std::string& out,
                                        const std::string& label) {
  std::vector<unsigned long> numbers;
  for (std::size_t at = out.find(label); at != std::string::npos;
       at = out.find(label, at + 1)) {
    numbers.push_back(std::stoul(out.substr(at + label.size(), 7)));
  }
  return numbers;
}

// Untagged cards: a warning's number is the record number of the card
// in the output deck, and the last status line's ERRS misses the last
// card when that one is untagged.
TEST_F(DecktagTest, UntaggedRecordsAreTheWarnedLinesAndTheLastErrsCount) {
  dir_.write("VELTRA.FND", dataFileOf({"CARD"}));
  struct Case {
    std::vector<std::string> lines;
    std::vector<unsigned long> warned;
    unsigned long lastErrs;
  };
  const Case cases[] = {
      {{"CARD ONE", "OTHER", "CARD TWO"}, {2}, 1},
      {{"CARD ONE", "CARD TWO", "OTHER"}, {3}, 0},
      {{"OTHER", "", "CARD ONE", "MORE", "LAST"}, {1, 3, 4}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.back());
    dir_.write("IN.DAT", deckOf(c.lines));
    ProgramResult result = run({"IN.DAT", "OUT"});
    EXPECT_EQ(result.status, 0);
    const std::vector<unsigned long> warned =
        numbersAfter(result.out, "Warning No match: ");
    EXPECT_EQ(warned, c.warned);
    const std::vector<unsigned long> errs = numbersAfter(result.out, "ERRS: ");
    ASSERT_FALSE(errs.empty());
    EXPECT_EQ(errs.back(), c.lastErrs);

    std::vector<std::string> cards;
    for (const std::string& line : c.lines) {
      if (!line.empty()) cards.push_back(line);
    }
    const std::optional<std::string> output = dir_.read("OUT.QEL");
    ASSERT_TRUE(output);
    ASSERT_EQ(output->size(), 100 * cards.size());
    std::size_t untagged = 0;
    for (std::size_t n = 1; n <= cards.size(); ++n) {
      if (output->substr(100 * (n - 1), 100) == recordOf(cards[n - 1])) {
        ++untagged;
        EXPECT_NE(std::find(warned.begin(), warned.end(), n), warned.end())
            << "record " << n << " is untagged without a warning";
      }
    }
    const bool lastUntagged = c.lines.back().rfind("CARD", 0) != 0;
    EXPECT_EQ(untagged, c.lastErrs + (lastUntagged ? 1 : 0));
  }
}

TEST_F(DecktagTest, InternalErrorsInARowNeverEndTheRun) {
  // Every line is a BRDG card that neither rule takes: its assigned name
  // is in no data file. Twenty blocks in a row run past row 25 twice.
  dir_.write("VELTRA.FND", dataFileOf({"BRDG_1", "BRDG_2"}));
  const std::vector<std::string> lines(20, "BRDG      RIGHT");
  dir_.write("IN.DAT", deckOf(lines));
  ProgramResult result = run({"IN.DAT", "OUT"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out.find("Critical Error"), std::string::npos);
  const std::string block = "Assigned Card not found: Data File Error: BRDG";
  std::size_t blocks = 0;
  for (std::size_t at = result.out.find(block); at != std::string::npos;
       at = result.out.find(block, at + 1)) {
    ++blocks;
  }
  EXPECT_EQ(blocks, lines.size());
  EXPECT_EQ(dir_.read("OUT.QEL"), recordsOf(lines));
}

TEST_F(DecktagTest, HelpAndVersionAreAnsweredOnStandardOutput) {
  struct Case {
    std::string option;
    std::string firstLine;
  };
  const Case cases[] = {
      {"--help", "Usage: decktag CARDDECK OUTPUT"},
      {"-h", "Usage: decktag CARDDECK OUTPUT"},
      {"--version", std::string("decktag ") + DECKTAG_VERSION},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    ProgramResult result = run({c.option});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out.substr(0, c.firstLine.size() + 1), c.firstLine + "\n");
    // Lines of their own: no beep, no screen, no carriage return.
    EXPECT_EQ(result.out.find_first_of("\a\r\x1b"), std::string::npos);
    EXPECT_EQ(result.out.back(), '\n');
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(filesMade(), std::vector<std::string>{});
  }
  EXPECT_EQ(
      run({"--version"})
          .out.substr(0, 8 + std::string(DECKTAG_VERSION).size() + 1 + 10),
      std::string("decktag ") + DECKTAG_VERSION + "\nCopyright ");
  const std::string usage = run({"--help"}).out;
  EXPECT_EQ(run({"-h"}).out, usage);
  for (const char* told :
       {"CARDDECK OUTPUT", ".QEL", "VELTRA.FND", "PATH",
        "0 the whole card deck was converted", "1 the run", "are error 9",
        "2 a\nmessage about the command line",
        "3 the whole card deck was converted\nbut standard output lost", "130",
        "man decktag"}) {
    EXPECT_NE(usage.find(told), std::string::npos) << told;
  }
}

// Usage or version that cannot be written is no answer: decktag says so
// on standard error and ends as after an error.
TEST_F(DecktagTest, HelpAndVersionOnAFullDeviceEndWithAnError) {
  ASSERT_EQ(access("/dev/full", W_OK), 0) << "no /dev/full to write to";
  ChildSetup setup;
  setup.standardOutputFile = "/dev/full";
  for (const char* option : {"--help", "-h", "--version"}) {
    ProgramResult result = runProgram(kProgram, {option}, dir_.path(), setup);
    EXPECT_EQ(result.status, 1) << option;
    EXPECT_EQ(result.err,
              "decktag: cannot write standard output: No space left on "
              "device\n")
        << option;
    EXPECT_EQ(filesMade(), std::vector<std::string>{}) << option;
  }
}

// Only as the one and only word is an option one: anywhere else it is a
// name, to the rules of every other name (for an option followed by a
// word, see the command line traps above).
TEST_F(DecktagTest, OptionsAmongOtherWordsAreDeckNames) {
  dir_.write("IN.DAT", deckOf({"CARD"}));
  EXPECT_EQ(run({"--HELP"}).out,
            "\aParameters required on command line are input file and output "
            "file\r\n");
  EXPECT_EQ(run({"IN.DAT", "--version"}).out,
            "\aInvalid file name: --VERSION.QEL\r\n");
}

}  // namespace
}  // namespace decktag::blackbox
