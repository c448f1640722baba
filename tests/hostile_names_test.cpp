// Names full of escape sequences given to decktag, decktag-dict and
// decktag-lsp, each run as a real process in a temporary directory:
// every message on standard error, and every line of decktag-dict's
// output that names a file, shows their control bytes as \xHH and holds
// no control byte but the line feeds that end its lines.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <string>
#include <vector>

#include "deck_files.h"
#include "program_runner.h"
#include "testing/scratch_directory.h"

namespace decktag::blackbox {
namespace {

const std::string kDecktag = DECKTAG_PROGRAM;
const std::string kDict = DECKTAG_DICT_PROGRAM;
const std::string kLsp = DECKTAG_LSP_PROGRAM;

// What a terminal acts on: a window title ended by BEL, a cleared
// screen, CSI and OSC as raw C1 bytes, CSI as a C1 character in UTF-8,
// a DCS query ended by the string terminator, DEL and a tab; then a
// letter in UTF-8, which stays as it is. No lower-case letter, which
// decktag's command line would change, and no blank, which would end
// the word.
const std::string kHostile =
    "\x1B]0;PWN\a\x1B[2J\x9B"
    "2J\x9D"
    "0;T\x9C\xC2\x9B"
    "2J\x1BP$Q\"P\x1B\\\x7F\tK\xC3\x84RTE";
const std::string kQuoted =
    R"(\x1B]0;PWN\x07\x1B[2J\x9B2J\x9D0;T\x9C\xC2\x9B2J\x1BP$Q"P\x1B\\x7F\x09K)"
    "\xC3\x84"
    "RTE";
// decktag-dict takes a name as it stands, line ends included.
const std::string kHostileLines = kHostile + "\r\nZ";
const std::string kQuotedLines = kQuoted + R"(\x0D\x0AZ)";

// Whether a terminal shown `text` acts on nothing in it but the line
// feeds that end its `lines` lines; the UTF-8 letter of the names is
// the only text from 0x80 up that may show whole.
::testing::AssertionResult onlyLineEndsAreControls(std::string text,
                                                   std::size_t lines) {
  if (text.empty() || text.back() != '\n') {
    return ::testing::AssertionFailure() << "no line end at the end";
  }
  std::size_t lineEnds = 0;
  for (std::size_t at = text.find("\xC3\x84"); at != std::string::npos;
       at = text.find("\xC3\x84")) {
    text.replace(at, 2, "A");
  }
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\n') {
      ++lineEnds;
    } else if (byte < 0x20 || byte == 0x7F || (byte >= 0x80 && byte <= 0x9F)) {
      return ::testing::AssertionFailure()
             << "control byte " << static_cast<int>(byte);
    }
  }
  if (lineEnds != lines) {
    return ::testing::AssertionFailure() << lineEnds << " lines";
  }
  return ::testing::AssertionSuccess();
}

// decktag with standard output a pipe: the screen is a plain stream,
// and the line on standard error tells how the run ended.
TEST(HostileNamesTest, DecktagQuotesTheNamesOfItsLineOnStandardError) {
  ScratchDirectory dir;
  dir.write("IN.DAT", deckOf({"CARD"}));
  dir.makeDirectory("D" + kHostile);
  // The data file only along PATH, in a directory named as hostilely.
  dir.makeDirectory("P" + kHostile);
  dir.write("P" + kHostile + "/VELTRA.FND", unmatchedDataFile());
  const std::vector<std::string> path = {"PATH=" + dir.pathOf("P" + kHostile)};
  const std::string shownPath = dir.path() + "/P" + kQuoted;
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {{"M" + kHostile + ".DCK", "OUT"},
       1,
       "decktag: cannot find file M" + kQuoted + ".DCK (error 53)\n"},
      {{"D" + kHostile, "OUT"},
       1,
       "decktag: D" + kQuoted + ": Path/File access error (error 75)\n"},
      {{"IN.DAT", "O" + kHostile + "/OUT"},
       2,
       "decktag: Invalid file name: O" + kQuoted + "/OUT.QEL\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    ProgramResult result = runProgram(kDecktag, c.args, dir.path(), path);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.err, c.err);
    EXPECT_TRUE(onlyLineEndsAreControls(result.err, 1));
  }

  // A name decktag finds along PATH, not one the user typed.
  LockfHolder holder(dir.pathOf("P" + kHostile + "/VELTRA.FND"));
  ASSERT_TRUE(holder.held());
  ProgramResult held =
      runProgram(kDecktag, {"IN.DAT", "OUT"}, dir.path(), path);
  EXPECT_EQ(held.status, 1);
  EXPECT_EQ(held.err, "decktag: " + shownPath +
                          "/VELTRA.FND: Permission denied (error 70)\n");
  EXPECT_TRUE(onlyLineEndsAreControls(held.err, 1));
}

// Every message of decktag-dict that names a file or repeats an
// argument, with the name in it quoted.
TEST(HostileNamesTest, DecktagDictQuotesEveryNameItTellsOf) {
  ScratchDirectory dir;
  const std::string& h = kHostileLines;
  const std::string& q = kQuotedLines;
  dir.write("VELTRA.FND", dataFileOf({"CARD"}));
  dir.write("NAMES", "CARD\n");
  dir.write("E" + h, "");
  // A name table at a negative offset.
  dir.write("G" + h,
            std::string(72, '\0') + "\xFF\xFF\xFF\xFF" + std::string(4, '\0'));
  dir.makeDirectory("D" + h);
  dir.write("L" + h, std::string(40000, 'X'));
  // Longer than 500 names of 32767 bytes, each with CR LF.
  dir.write("B" + h, std::string(500 * 32769 + 1, 'X'));
  dir.write("N" + h, "CARD\n");
  struct Case {
    std::vector<std::string> args;
    std::string told;
    std::size_t lines;
  };
  const Case cases[] = {
      {{"list", "M" + h}, "cannot open M" + q + ": error 53", 1},
      {{"check", "G" + h}, "cannot load G" + q + ": error 63", 1},
      {{"explain", "VELTRA.FND", "M" + h}, "cannot open M" + q + ": ", 1},
      {{"explain", "VELTRA.FND", "D" + h}, " D" + q + ": error ", 1},
      {{"explain", "VELTRA.FND", "L" + h},
       "cannot read L" + q + ": the line on editor line 1 ",
       1},
      {{"build", "M" + h, "OUT"}, "cannot open M" + q + ": error 53", 1},
      {{"build", "E" + h, "OUT"}, "decktag-dict: E" + q + ": ", 1},
      {{"build", "B" + h, "OUT"}, "decktag-dict: B" + q + " is too large", 1},
      {{"build", "NAMES", "D" + h}, "D" + q + " is not a regular file", 1},
      {{"build", "N" + h, "N" + h},
       "N" + q + " is the names list N" + q + " itself",
       1},
      {{"build", "NAMES", "M" + h + "/OUT"},
       "cannot write M" + q + "/OUT: No such file or directory (error 76",
       1},
      {{h}, "unknown command " + q + "\n", 2},
      {{"-" + h}, "unknown option -" + q + "\n", 2},
      {{"list", "-" + h}, "list: unknown option -" + q + "\n", 2},
      {{"check", "--format=" + h, "VELTRA.FND"},
       "check: unknown format \"" + q + "\"\n",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    ProgramResult result = runProgram(kDict, c.args, dir.path());
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err.rfind("decktag-dict: ", 0), 0u);
    EXPECT_NE(result.err.find(c.told), std::string::npos) << result.err;
    EXPECT_TRUE(onlyLineEndsAreControls(result.err, c.lines));
  }
}

// The lines of decktag-dict's output that name a file: the file field
// of every GNU-style line, the closing line of check and the line of a
// build.
TEST(HostileNamesTest, DecktagDictQuotesTheNamesInItsOutput) {
  ScratchDirectory dir;
  const std::string& h = kHostileLines;
  const std::string& q = kQuotedLines;
  dir.write("F" + h, dataFileOf({"CARD"}));
  dir.write("K" + h, deckOf({"NOTHING", "CARD", "OTHER"}));
  dir.write("NAMES", "CARD\n");
  const std::string untagged =
      ": warning: Warning No match: no key begins the line (the scan went "
      "through every name), and no test of the no-hit fallback holds\n";
  struct Case {
    std::vector<std::string> args;
    int status;
    // The end of the output, and how many lines all of it holds.
    std::string ending;
    std::size_t lines;
  };
  const Case cases[] = {
      {{"explain", "--format=gnu", "F" + h, "K" + h},
       1,
       "K" + q + ":1:1" + untagged + "K" + q + ":3:1" + untagged,
       2},
      // The data file lacks a name the rules assign: one finding.
      {{"check", "F" + h}, 1, "\nF" + q + ": 1 name, 1 problem\n", 3},
      {{"build", "NAMES", "O" + h}, 0, "O" + q + ": 1 name\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    ProgramResult result = runProgram(kDict, c.args, dir.path());
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_TRUE(result.out.ends_with(c.ending)) << result.out;
    EXPECT_TRUE(onlyLineEndsAreControls(result.out, c.lines));
    EXPECT_EQ(result.err, "");
  }
  EXPECT_TRUE(dir.exists("O" + h));
}

// decktag-lsp repeats no argument, and says a lost standard output in
// its own words: still nothing but line ends for a terminal to act on.
TEST(HostileNamesTest, DecktagLspTellsNoControlByte) {
  ScratchDirectory dir;
  ProgramResult refused = runProgram(kLsp, {kHostileLines}, dir.path());
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err.rfind("decktag-lsp: takes no arguments\n", 0), 0u);
  EXPECT_TRUE(onlyLineEndsAreControls(refused.err, 15));
  ASSERT_EQ(access("/dev/full", W_OK), 0) << "no /dev/full to write to";
  ChildSetup setup;
  setup.standardOutputFile = "/dev/full";
  for (const char* option : {"--help", "--version"}) {
    ProgramResult lost = runProgram(kLsp, {option}, dir.path(), setup);
    EXPECT_EQ(lost.status, 2) << option;
    EXPECT_EQ(lost.err,
              "decktag-lsp: cannot write standard output: No space left on "
              "device\n")
        << option;
  }
}

}  // namespace
}  // namespace decktag::blackbox
