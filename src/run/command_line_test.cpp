/*
 * Checks how a raw command tail becomes two deck names, first through the two static steps and
 * then end to end. Text making and word splitting are called directly with tables of inputs. The
 * ReadDeckNames tests put a tail into a fake platform's environment, call readDeckNames and look
 * at the names, the screen, the beeps and the transcript. They keep two kinds of failure apart: a
 * broken naming rule gives an ok result without names, while too many words give an error.
 */
#include "run/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/error_numbers.h"
#include "testing/fake_platform.h"

namespace decktag {
namespace {

TEST(CommandLineTest, CommandText) {
  struct Case {
    std::string tail;
    std::string text;
  };
  // Only leading spaces go: "in  out  " keeps its inner pair and its two trailing spaces, and the
  // appended one makes three. In "\r in" the cut comes at the first character, so just the
  // appended space is left.
  const Case cases[] = {
      {"", " "},
      {"    ", " "},
      {"  in out", "IN OUT "},
      {"in  out  ", "IN  OUT   "},
      {"\tin", "\tIN "},  // a tab is not skipped
      {"a.b\\c:d", "A.B\\C:D "},
      {"in\rout", "IN "},
      {std::string("in\0out", 6), "IN "},
      {"\r in", " "},
      {"z\xe4\x80{", "Z\xe4\x80{ "},  // only a to z change
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CommandLine::makeCommandText(c.tail), c.text) << c.tail;
  }
}

TEST(CommandLineTest, WordsAreRunsOfNonSpaces) {
  struct Case {
    std::string text;
    std::vector<std::string> words;
  };
  // Ten words are the most that still succeed. A tab belongs to the word around it, so "A\tB " is
  // one word.
  const Case cases[] = {
      {" ", {}},
      {"", {}},
      {"A ", {"A"}},
      {"A  B   C ", {"A", "B", "C"}},
      {"A\tB ", {"A\tB"}},
      {"1 2 3 4 5 6 7 8 9 10 ",
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
  };
  for (const Case& c : cases) {
    Result<std::vector<std::string>> words = CommandLine::splitWords(c.text);
    // Stops the test here on a failed split, before value() is read.
    ASSERT_TRUE(words.ok()) << c.text;
    EXPECT_EQ(words.value(), c.words) << c.text;
  }
}

TEST(CommandLineTest, EleventhWordIsOutOfRange) {
  Result<std::vector<std::string>> words =
      CommandLine::splitWords("1 2 3 4 5 6 7 8 9 10 11 ");
  EXPECT_EQ(words.error().number(), error::kSubscriptOutOfRange);
}

class ReadDeckNames : public ::testing::Test {
 protected:
  Result<std::optional<DeckNames>> read(const std::string& tail) {
    fake_.environment.tail = tail;
    return commandLine_.readDeckNames();
  }
  std::string row10() const { return fake_.console.screen().trimmedRow(10); }

  // Must stay declared before commandLine_, whose initializer calls fake_.platform(); members are
  // initialized in declaration order.
  FakePlatform fake_;
  CommandLine commandLine_{fake_.platform()};
};

// A tail is accepted with the two deck names, or refused with its
// message on row 10 after a beep, the cursor below it and no names given.
TEST_F(ReadDeckNames, TailGivesItsVerdictNamesAndMessage) {
  struct Case {
    std::string tail;
    bool accepted;
    std::string input;
    std::string output;
    std::string message;  // on row 10
  };
  auto accepted = [](std::string tail, std::string input, std::string output) {
    return Case{std::move(tail), true, std::move(input), std::move(output), ""};
  };
  auto refused = [](std::string tail, std::string message) {
    return Case{std::move(tail), false, "", "", std::move(message)};
  };
  const std::string wordCount =
      "Parameters required on command line are input file and output file";
  const std::string extension = "Output file must have extension of: .QEL";
  const std::string sameFile = "Input file can not equal output file";
  // ABCDEFGH.QEL has 8 + 4 = 12 characters and passes; ABCDEFGHI.QEL has 13 and fails. ".QEL" may
  // stand anywhere in the name, so A.QELX passes, while the dots in ..\OUT keep the extension from
  // being added. Names are compared as upper-case text after the extension is added: DECK becomes
  // DECK.QEL and clashes, but .\DECK.QEL differs.
  const Case cases[] = {
      accepted("IN OUT", "IN", "OUT.QEL"),
      accepted("  in    out  ", "IN", "OUT.QEL"),
      accepted("in out.qel", "IN", "OUT.QEL"),
      accepted("IN ABCDEFGH", "IN", "ABCDEFGH.QEL"),
      accepted("IN A.QELX", "IN", "A.QELX"),
      accepted("IN X.QEL.BAK", "IN", "X.QEL.BAK"),
      accepted("DECK DECK", "DECK", "DECK.QEL"),
      accepted("A.VERY.LONG.INPUT.NAME.TXT OUT", "A.VERY.LONG.INPUT.NAME.TXT",
               "OUT.QEL"),
      accepted("DECK.QEL .\\DECK.QEL", "DECK.QEL", ".\\DECK.QEL"),
      refused("", wordCount),
      refused("   ", wordCount),
      refused("IN", wordCount),
      refused("IN OUT EXTRA", wordCount),
      refused("1 2 3 4 5 6 7 8 9 10", wordCount),
      refused("IN\tOUT", wordCount),
      refused("IN OUT.TXT", extension),
      refused("IN ..\\OUT", extension),
      refused("IN ABCDEFGHI", "Invalid file name: ABCDEFGHI.QEL"),
      refused("IN C:\\DATA\\OUT", "Invalid file name: C:\\DATA\\OUT.QEL"),
      refused("IN ABCDEFGHI.QEL", "Invalid file name: ABCDEFGHI.QEL"),
      refused("DECK.QEL DECK", sameFile),
      refused("deck.qel DECK.QEL", sameFile),
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    // A new fake for each case starts the beep count, screen and cursor afresh.
    FakePlatform fake;
    CommandLine commandLine(fake.platform());
    fake.environment.tail = c.tail;
    Result<std::optional<DeckNames>> names = commandLine.readDeckNames();
    // A refusal is also an ok result; only the missing optional value marks it.
    ASSERT_TRUE(names.ok());
    EXPECT_EQ(names.value().has_value(), c.accepted);
    const DeckNames given = names.value().value_or(DeckNames{});
    EXPECT_EQ(given.input, c.input);
    EXPECT_EQ(given.output, c.output);
    EXPECT_EQ(fake.console.screen().trimmedRow(10), c.message);
    const bool refused = !c.accepted;
    EXPECT_EQ(fake.sink.beeps, refused ? 1 : 0);
    // Ending the message line on row 10 moves the cursor to row 11, column 1; an accepted tail
    // leaves it at row 1.
    EXPECT_EQ(fake.console.screen().row(), refused ? 11 : 1);
    EXPECT_EQ(fake.console.screen().column(), 1);
  }
}

TEST_F(ReadDeckNames, MessageFollowsABeep) {
  ASSERT_TRUE(read("IN OUT.TXT").ok());
  EXPECT_EQ(fake_.transcript,
            (Transcript{"console beep", "console move 10,1",
                        "console write Output file must have extension of: ",
                        "console write .QEL", "console endLine"}));
}

TEST_F(ReadDeckNames, ElevenWordsShowNoMessage) {
  Result<std::optional<DeckNames>> names = read("1 2 3 4 5 6 7 8 9 10 11");
  EXPECT_EQ(names.error().number(), error::kSubscriptOutOfRange);
  // The split fails before the word count is judged, so not even a beep is recorded.
  EXPECT_EQ(fake_.transcript, Transcript{});
}

}  // namespace
}  // namespace decktag
