// The conventions a user of any command-line program reaches for, kept
// alike by decktag, decktag-dict and decktag-lsp: --help and -h,
// --version with the copyright and the licence, a usage error that says
// what is wrong, and, for decktag-dict, an option's value as the next
// word and "--" before the command.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "program_runner.h"
#include "testing/scratch_directory.h"

namespace decktag::blackbox {
namespace {

struct Program {
  std::string name;
  std::string path;
};

const Program kPrograms[] = {
    {"decktag", DECKTAG_PROGRAM},
    {"decktag-dict", DECKTAG_DICT_PROGRAM},
    {"decktag-lsp", DECKTAG_LSP_PROGRAM},
};

const std::string kSample = DECKTAG_SAMPLE_DIR;

// The line of LICENSE that names who holds the copyright.
std::string licenceCopyrightLine() {
  std::ifstream licence(DECKTAG_LICENSE_FILE);
  std::string line;
  while (std::getline(licence, line)) {
    if (line.rfind("Copyright", 0) == 0) return line;
  }
  return "no copyright line in LICENSE";
}

class ConventionsTest : public ::testing::Test {
 protected:
  ProgramResult run(const Program& program,
                    const std::vector<std::string>& args) {
    return runProgram(program.path, args, dir_.path());
  }

  ScratchDirectory dir_;
};

TEST_F(ConventionsTest, VersionTellsTheCopyrightAndTheLicence) {
  for (const Program& program : kPrograms) {
    SCOPED_TRACE(program.name);
    const ProgramResult result = run(program, {"--version"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
              program.name + " " + DECKTAG_VERSION + "\n" +
                  licenceCopyrightLine() +
                  "\n"
                  "License MIT: <https://opensource.org/licenses/MIT>\n"
                  "This is free software: you are free to change and "
                  "redistribute it.\n"
                  "There is NO WARRANTY, to the extent permitted by law.\n");
    EXPECT_EQ(result.err, "");
  }
}

TEST_F(ConventionsTest, HelpBeginsWithUsageAndNamesTheOptions) {
  for (const Program& program : kPrograms) {
    for (const char* option : {"--help", "-h"}) {
      SCOPED_TRACE(program.name + " " + option);
      const ProgramResult result = run(program, {option});
      EXPECT_EQ(result.status, 0);
      EXPECT_EQ(result.out.rfind("Usage: " + program.name, 0), 0u)
          << result.out;
      EXPECT_NE(result.out.find("--version"), std::string::npos);
      EXPECT_NE(result.out.find("-h"), std::string::npos);
      EXPECT_EQ(result.err, "");
    }
  }
}

// An option that stands alone, followed by other words, is no request
// the program guesses at: it says what is wrong and where the usage is.
TEST_F(ConventionsTest, HelpOrVersionFollowedByWordsIsRefused) {
  struct Case {
    std::vector<std::string> args;
    std::string given;
  };
  const Case cases[] = {
      {{"--version", "x"}, "1 argument"},
      {{"--version", "list", "F"}, "2 arguments"},
      {{"-h", "OUT"}, "1 argument"},
  };
  for (const Program& program : kPrograms) {
    for (const Case& c : cases) {
      // decktag-dict's help is the help wherever it stands.
      if (program.name == "decktag-dict" && c.args[0] == "-h") continue;
      SCOPED_TRACE(program.name + " " + c.args[0] + " " + c.given);
      const ProgramResult result = run(program, c.args);
      EXPECT_EQ(result.status, 2);
      EXPECT_EQ(result.out, "");
      EXPECT_EQ(result.err, program.name + ": " + c.args[0] +
                                " takes no arguments, given " + c.given +
                                "\nRun \"" + program.name +
                                " --help\" for usage.\n");
    }
  }
  EXPECT_EQ(dir_.entries(), std::set<std::string>{});
}

// "--format VALUE" is "--format=VALUE", and "--" may stand before the
// command: the same output, byte for byte.
TEST_F(ConventionsTest, DictionaryOptionsTakeTheGnuForms) {
  const Program& dict = kPrograms[1];
  const std::string data = kSample + "/VELTRA.FND";
  const std::string deck = kSample + "/SAMPLE.DCK";
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> sameAs;
    int status;
  };
  // A table with a finding for check: ENDING lies behind END.
  dir_.write("ENDING.txt", "END\nENDING\n");
  ASSERT_EQ(run(dict, {"build", "ENDING.txt", "ENDING.FND"}).status, 0);
  ASSERT_EQ(run(dict, {"build", "ENDING.txt", "--", "-T.FND"}).status, 0);
  const Case cases[] = {
      {{"explain", "--format", "gnu", data, deck},
       {"explain", "--format=gnu", data, deck},
       1},
      {{"explain", data, deck, "--untagged", "--format", "json"},
       {"explain", "--untagged", "--format=json", data, deck},
       1},
      {{"check", "--format", "json", "ENDING.FND"},
       {"check", "--format=json", "ENDING.FND"},
       1},
      {{"--", "list", data}, {"list", data}, 0},
      // After a "--" before the command no word is an option.
      {{"--", "list", "-T.FND"}, {"list", "--", "-T.FND"}, 0},
      {{"--", "explain", data, deck}, {"explain", data, deck}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1] + " " + c.args[2]);
    const ProgramResult given = run(dict, c.args);
    const ProgramResult expected = run(dict, c.sameAs);
    EXPECT_EQ(given.status, c.status);
    EXPECT_EQ(expected.status, c.status);
    EXPECT_FALSE(given.out.empty());
    EXPECT_EQ(given.out, expected.out);
    EXPECT_EQ(given.err, "");
  }
}

TEST_F(ConventionsTest, DictionaryUsageErrorsSayWhatIsWrong) {
  const Program& dict = kPrograms[1];
  const std::string data = kSample + "/VELTRA.FND";
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"explain", data, "D", "--format"},
       "decktag-dict: explain: --format needs a value, one of text, gnu, "
       "json\nRun \"decktag-dict explain --help\" for usage.\n"},
      {{"check", "--format", "gnu", data},
       "decktag-dict: check: unknown format \"gnu\"\n"
       "Run \"decktag-dict check --help\" for usage.\n"},
      // A command without formats has no --format.
      {{"list", "--format", "json", data},
       "decktag-dict: list: unknown option --format\n"
       "Run \"decktag-dict list --help\" for usage.\n"},
      // After "--" every word is a command or a name.
      {{"--", "list", "--format", "json", data},
       "decktag-dict: list takes FILE, given 3 arguments\n"
       "Run \"decktag-dict list --help\" for usage.\n"},
      {{"--", "--help"},
       "decktag-dict: unknown command --help\n"
       "Run \"decktag-dict --help\" for usage.\n"},
      {{"--"},
       "decktag-dict: no command given\n"
       "Run \"decktag-dict --help\" for usage.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const ProgramResult result = run(dict, c.args);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, c.message);
  }
}

}  // namespace
}  // namespace decktag::blackbox
