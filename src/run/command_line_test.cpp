#include "run/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/error_numbers.h"
#include "run/run_state.h"
#include "testing/fake_platform.h"

namespace decktag {
namespace {

TEST(CommandLineTest, CommandText) {
  struct Case {
    std::string tail;
    std::string text;
  };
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
  Result<CommandLine::Verdict> read(const std::string& tail) {
    fake_.environment.tail = tail;
    return commandLine_.readDeckNames();
  }
  std::string row10() const { return fake_.console.screen().trimmedRow(10); }

  FakePlatform fake_;
  RunState state_;
  CommandLine commandLine_{fake_.platform(), state_};
};

TEST_F(ReadDeckNames, AcceptedNames) {
  struct Case {
    std::string tail;
    std::string input;
    std::string output;
  };
  const Case cases[] = {
      {"IN OUT", "IN", "OUT.QEL"},
      {"  in    out  ", "IN", "OUT.QEL"},
      {"in out.qel", "IN", "OUT.QEL"},
      {"IN ABCDEFGH", "IN", "ABCDEFGH.QEL"},
      {"IN A.QELX", "IN", "A.QELX"},
      {"IN X.QEL.BAK", "IN", "X.QEL.BAK"},
      {"DECK DECK", "DECK", "DECK.QEL"},
      {"A.VERY.LONG.INPUT.NAME.TXT OUT", "A.VERY.LONG.INPUT.NAME.TXT",
       "OUT.QEL"},
      {"DECK.QEL .\\DECK.QEL", "DECK.QEL", ".\\DECK.QEL"},
  };
  for (const Case& c : cases) {
    FakePlatform fake;
    RunState state;
    CommandLine commandLine(fake.platform(), state);
    fake.environment.tail = c.tail;
    Result<CommandLine::Verdict> verdict = commandLine.readDeckNames();
    ASSERT_TRUE(verdict.ok()) << c.tail;
    EXPECT_EQ(verdict.value(), CommandLine::Verdict::kAccepted) << c.tail;
    EXPECT_EQ(state.inputDeckName, c.input);
    EXPECT_EQ(state.outputDeckName, c.output);
    EXPECT_EQ(fake.sink.beeps, 0);
    EXPECT_EQ(fake.console.screen().trimmedRow(10), "");
  }
}

TEST_F(ReadDeckNames, RefusedNamesShowTheirMessageAtRow10) {
  const std::string wordCount =
      "Parameters required on command line are input file and output file";
  struct Case {
    std::string tail;
    std::string message;
  };
  const Case cases[] = {
      {"", wordCount},
      {"   ", wordCount},
      {"IN", wordCount},
      {"IN OUT EXTRA", wordCount},
      {"1 2 3 4 5 6 7 8 9 10", wordCount},
      {"IN\tOUT", wordCount},
      {"IN OUT.TXT", "Output file must have extension of: .QEL"},
      {"IN ..\\OUT", "Output file must have extension of: .QEL"},
      {"IN ABCDEFGHI", "Invalid file name: ABCDEFGHI.QEL"},
      {"IN C:\\DATA\\OUT", "Invalid file name: C:\\DATA\\OUT.QEL"},
      {"IN ABCDEFGHI.QEL", "Invalid file name: ABCDEFGHI.QEL"},
      {"DECK.QEL DECK", "Input file can not equal output file"},
      {"deck.qel DECK.QEL", "Input file can not equal output file"},
  };
  for (const Case& c : cases) {
    FakePlatform fake;
    RunState state;
    CommandLine commandLine(fake.platform(), state);
    fake.environment.tail = c.tail;
    Result<CommandLine::Verdict> verdict = commandLine.readDeckNames();
    ASSERT_TRUE(verdict.ok()) << c.tail;
    EXPECT_EQ(verdict.value(), CommandLine::Verdict::kRefused) << c.tail;
    EXPECT_EQ(fake.console.screen().trimmedRow(10), c.message) << c.tail;
    EXPECT_EQ(fake.console.screen().row(), 11);
    EXPECT_EQ(fake.console.screen().column(), 1);
    EXPECT_EQ(state.inputDeckName, "");
    EXPECT_EQ(state.outputDeckName, "");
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
  Result<CommandLine::Verdict> verdict = read("1 2 3 4 5 6 7 8 9 10 11");
  EXPECT_EQ(verdict.error().number(), error::kSubscriptOutOfRange);
  EXPECT_EQ(fake_.transcript, Transcript{});
}

}  // namespace
}  // namespace decktag
