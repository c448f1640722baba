/*
 * Runs the whole tool through its one entry point against an in-memory file system, and checks the
 * exit status, both output streams and the files left behind. Every test goes through runTool,
 * which turns a run into an Outcome. Data files are made either directly by dataFileBytes or by
 * the tool's own build command, whose result a second run on the same file system can then read.
 * Messages are mostly compared byte for byte, so a change of wording in the tool needs the same
 * change here. Checks that openFiles is 0 catch files left open, on failure paths too.
 */
#include "tools/dictionary_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "dictionary/data_file_builder.h"
#include "support/error_locations.h"
#include "support/version.h"
#include "testing/memory_file_system.h"

namespace decktag {
namespace {

using std::string_literals::operator""s;

// Nineteen names whose match keys ascend in byte order, so MANY SECT stands before METHOD-PUMP.
// CheckIsCleanOnTheBuildOfAWellOrderedList depends on that order and on METHOD-PUMP being present,
// since check reports it as missing when lines without a hit could be assigned it.
const std::string kSortedList =
    "BRDG_1\nBRDG_2\nCLVRT_1\nCLVRT_2\nCLVRT_3\nCLVRT_4\nCLVRT_5\nCLVRT_6\n"
    "DA_1\nDA_2\nGRAPHS_1\nGRAPHS_2\nHEADER\nMANY SECT_1\nMANY SECT_2\n"
    "METHOD-PUMP\nRADATA_1\nRADATA_2\nTITLE\n";

// What a caller of the program can observe of one finished run. Keeping the two streams apart lets
// a test show that errors do not leak into standard output, which scripts may be reading.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// The same object is passed as the file system and as the replacer, so a file that build puts in
// place is visible to the next run and to files.contents(). The arguments start with the command,
// without a program name.
Outcome runTool(MemoryFileSystem& files, std::vector<std::string> arguments) {
  std::ostringstream out;
  std::ostringstream err;
  int status = dictionary_tool::run(arguments, files, files, out, err);
  return {status, out.str(), err.str()};
}

// For messages of which only one part matters to the test; the others are compared whole.
bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Help and version requests succeed, so they write to standard output with status 0 and leave
// standard error empty. In the case "build a --help" the help request wins over the wrong number
// of file names.
TEST(DictionaryToolTest, HelpGoesToStandardOutput) {
  const struct {
    std::vector<std::string> arguments;
    std::string firstLine;
  } cases[] = {
      {{"--help"}, "Usage: decktag-dict COMMAND ARGUMENTS...\n"},
      {{"-h"}, "Usage: decktag-dict COMMAND ARGUMENTS...\n"},
      {{"list", "--help"}, "Usage: decktag-dict list FILE\n"},
      {{"check", "-h"}, "Usage: decktag-dict check [--format=FORMAT] FILE\n"},
      {{"explain", "--help"},
       "Usage: decktag-dict explain [--untagged] [--format=FORMAT] FILE "
       "DECK\n"},
      {{"build", "--help"}, "Usage: decktag-dict build NAMES OUT\n"},
      {{"build", "a", "--help"}, "Usage: decktag-dict build NAMES OUT\n"},
      {{"--version"}, versionText("decktag-dict")},
  };
  for (const auto& c : cases) {
    MemoryFileSystem files;
    Outcome outcome = runTool(files, c.arguments);
    EXPECT_EQ(outcome.status, 0) << c.arguments[0];
    // Only the beginning is compared, so the body of a help text can change freely. If the output
    // is shorter than expected, substr returns what there is and the comparison fails without an
    // exception.
    EXPECT_EQ(outcome.out.substr(0, c.firstLine.size()), c.firstLine);
    EXPECT_EQ(outcome.err, "");
  }
}

// Until a command is recognised, the closing hint points to the general help; after that it points
// to the help of that command. Options are not counted as arguments, so "explain F --untagged" is
// told it was given 1 argument. The option --untagged is known to explain but refused by check.
TEST(DictionaryToolTest, BadArgumentsAreExplainedWithStatus2) {
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{},
       "decktag-dict: no command given\n"
       "Run \"decktag-dict --help\" for usage.\n"},
      {{"show", "F"},
       "decktag-dict: unknown command show\n"
       "Run \"decktag-dict --help\" for usage.\n"},
      {{"--verbose"},
       "decktag-dict: unknown option --verbose\n"
       "Run \"decktag-dict --help\" for usage.\n"},
      {{"--version", "list"},
       "decktag-dict: --version takes no arguments, given 1 argument\n"
       "Run \"decktag-dict --help\" for usage.\n"},
      {{"list"},
       "decktag-dict: list takes FILE, given 0 arguments\n"
       "Run \"decktag-dict list --help\" for usage.\n"},
      {{"check", "A", "B"},
       "decktag-dict: check takes FILE, given 2 "
       "arguments\n"
       "Run \"decktag-dict check --help\" for usage.\n"},
      {{"build", "NAMES"},
       "decktag-dict: build takes NAMES OUT, given 1 "
       "argument\n"
       "Run \"decktag-dict build --help\" for usage.\n"},
      {{"check", "--force", "F"},
       "decktag-dict: check: unknown option --force\n"
       "Run \"decktag-dict check --help\" for usage.\n"},
      {{"check", "--untagged", "F"},
       "decktag-dict: check: unknown option --untagged\n"
       "Run \"decktag-dict check --help\" for usage.\n"},
      {{"explain", "F", "--untagged"},
       "decktag-dict: explain takes FILE DECK, given 1 argument\n"
       "Run \"decktag-dict explain --help\" for usage.\n"},
  };
  for (const auto& c : cases) {
    MemoryFileSystem files;
    // F exists, so that status 2 cannot come from a missing file; the exact message then shows
    // that the arguments were at fault.
    files.addFile("F", "");
    Outcome outcome = runTool(files, c.arguments);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, c.message);
    EXPECT_EQ(outcome.out, "");
  }
}

// The third name has no underscore, so its key is the whole name: the escape byte, "[", "0" and
// "m" make the length 4, although the escaped form shown is longer. The names are not in key
// order, which list accepts without a word.
TEST(DictionaryToolTest, ListShowsEveryNameOfTheFile) {
  MemoryFileSystem files;
  files.addFile("VELTRA.FND", data_file_builder::dataFileBytes(
                                  {"BRDG_1", "MANY SECT_2", "\x1B[0m"}));
  Outcome outcome = runTool(files, {"list", "VELTRA.FND"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out,
            "  1   4  \"BRDG_1\"\n"
            "  2   9  \"MANY SECT_2\"\n"
            "  3   4  \"\\x1B[0m\"\n");
  EXPECT_EQ(outcome.err, "");
}

TEST(DictionaryToolTest, ListAndCheckReportFilesThatDoNotLoad) {
  std::string badOffset = data_file_builder::dataFileBytes({"A"});
  // Byte 75 is the highest byte of the little-endian field at 72-75. The stored offset 80 turns
  // from hex 00000050 into FF000050, which is -16777136 as a signed 32-bit number.
  badOffset[75] = '\xFF';  // a negative name-table offset
  const struct {
    const char* command;
    std::string message;
  } cases[] = {{"list", "error 63, Bad record number"},
               {"check", "error 63, Bad record number"}};
  // Both commands must fail with the same words, for a file that is damaged and for one that does
  // not exist.
  for (const auto& c : cases) {
    MemoryFileSystem files;
    files.addFile("BAD.FND", badOffset);
    Outcome outcome = runTool(files, {c.command, "BAD.FND"});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err,
              "decktag-dict: cannot load BAD.FND: " + c.message + "\n");
    EXPECT_EQ(outcome.out, "");

    // As decktag says of a card deck that is not there.
    Outcome missing = runTool(files, {c.command, "NONE.FND"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err,
              "decktag-dict: cannot open NONE.FND: error 53, File not found\n");
  }
  MemoryFileSystem files;
  // One name more than the 500 a data file may hold. The file has to come from dataFileBytes,
  // because the build command refuses such a list before writing anything.
  files.addFile("MANY.FND", data_file_builder::dataFileBytes(
                                std::vector<std::string>(501, "N")));
  Outcome tooMany = runTool(files, {"check", "MANY.FND"});
  EXPECT_EQ(tooMany.status, 2);
  EXPECT_TRUE(contains(tooMany.err, "error 9, Subscript out of range"));
}

TEST(DictionaryToolTest, CheckIsCleanOnTheBuildOfAWellOrderedList) {
  MemoryFileSystem files;
  files.addFile("names.txt", kSortedList);
  // An assertion rather than an expectation: without the built file, the check below would fail
  // for a reason that has nothing to do with what is tested.
  ASSERT_EQ(runTool(files, {"build", "names.txt", "VELTRA.FND"}).status, 0);
  Outcome outcome = runTool(files, {"check", "VELTRA.FND"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "VELTRA.FND: 19 names, no problems\n");
  EXPECT_EQ(outcome.err, "");
}

// Five names give five findings: DAM can never be assigned, DA_1 has a key smaller than the one
// before it, the two TITLE entries are each reported for a different reason, and METHOD-PUMP is
// missing. Findings about names in the file come in index order, the missing name after them.
TEST(DictionaryToolTest, CheckReportsEveryProblemAndStatus1) {
  MemoryFileSystem files;
  // DAM before DA_1 is what breaks the scan. For the line "DA" the first key, DAM, is already
  // greater, so the scan stops at index 1 and never reaches DA_1 or DA_2 at indices 2 and 3.
  files.addFile("names.txt", "DAM\nDA_1\nDA_2\nTITLE\nTITLE\n");
  ASSERT_EQ(runTool(files, {"build", "names.txt", "VELTRA.FND"}).status, 0);
  Outcome outcome = runTool(files, {"check", "VELTRA.FND"});
  EXPECT_EQ(outcome.status, 1);
  // The whole report is compared, order and example lines included. In the tag shown for the line
  // "DAM", the name DA_2 is padded to 15 columns and followed by its index as three digits, 003,
  // which fills the 18 tag columns.
  EXPECT_EQ(
      outcome.out,
      "index 1 \"DAM\": no card is ever tagged with it: every line that "
      "begins with its key \"DAM\" also begins with key \"DA\" of index 2 "
      "\"DA_1\"\n"
      "  example: \"DAM\", the first card of a deck: tag \"DA_2           "
      "003\": DA rule: the first card of the deck, taken as a continuation\n"
      "index 2 \"DA_1\": key \"DA\" is smaller than key \"DAM\" of index 1 "
      "\"DAM\" before it\n"
      "  lines that begin with their keys can stop the scan at or before "
      "index 1 and miss: index 2 \"DA_1\", index 3 \"DA_2\"\n"
      "  example: \"DA\", the first card of a deck: untagged, \"Warning No "
      "match\": the scan stopped at index 1 \"DAM\", whose key is greater, "
      "before index 2 \"DA_1\", whose key begins the line: the keys of the "
      "table are out of order, and no test of the no-hit fallback holds\n"
      "index 4 \"TITLE\": no card is ever tagged with it: every line that "
      "reaches it also hits index 5 \"TITLE\", which has the same key "
      "\"TITLE\"\n"
      "  example: \"TITLE\", the first card of a deck: untagged, \"Warning "
      "Mults\": 2 hits, index 4 \"TITLE\" and index 5 \"TITLE\", and no "
      "rule's keyword begins the line\n"
      "index 5 \"TITLE\": the same name as index 4, which every lookup finds "
      "first, so it is never assigned\n"
      "  example: \"TITLE\", the first card of a deck: untagged, \"Warning "
      "Mults\": 2 hits, index 4 \"TITLE\" and index 5 \"TITLE\", and no "
      "rule's keyword begins the line\n"
      "missing \"METHOD-PUMP\", assigned to lines without a hit where the "
      "line is HYDROLOGY alone, or CA= in columns 11-13, or Q= in columns "
      "31-32\n"
      "  example: \"HYDROLOGY\", the first card of a deck: untagged, internal "
      "error \"Assigned Card not found: METHOD-PUMP\": no hit, no-hit "
      "fallback: the line is HYDROLOGY alone, assigns \"METHOD-PUMP\", which "
      "the data file lacks\n"
      "VELTRA.FND: 5 names, 5 problems\n");
  EXPECT_EQ(outcome.err, "");
}

// The status tells whether a card stayed untagged, whatever is displayed. With --untagged the
// tagged cards are hidden, yet the summary still counts them: ALL.DCK closes with "2 cards: 2
// tagged" either way. The option may also stand between the two file names.
TEST(DictionaryToolTest, ExplainExitsWithWhetherEveryCardIsTagged) {
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string lastLine;
  } cases[] = {
      {{"explain", "V.FND", "ALL.DCK"},
       0,
       "2 cards: 2 tagged, 0 untagged (0 no match, 0 several hits, 0 "
       "assigned name missing)\n"},
      {{"explain", "V.FND", "SOME.DCK"},
       1,
       "2 cards: 1 tagged, 1 untagged (1 no match, 0 several hits, 0 "
       "assigned name missing)\n"},
      {{"explain", "--untagged", "V.FND", "ALL.DCK"},
       0,
       "2 cards: 2 tagged, 0 untagged (0 no match, 0 several hits, 0 "
       "assigned name missing)\n"},
      {{"explain", "V.FND", "--untagged", "SOME.DCK"},
       1,
       "2 cards: 1 tagged, 1 untagged (1 no match, 0 several hits, 0 "
       "assigned name missing)\n"},
  };
  for (const auto& c : cases) {
    MemoryFileSystem files;
    files.addFile("V.FND", data_file_builder::dataFileBytes({"END", "TITLE"}));
    files.addFile("ALL.DCK", "TITLE\r\nEND\r\n");
    // XSEC begins with neither END nor TITLE, so this deck has exactly one card without a match.
    files.addFile("SOME.DCK", "TITLE\r\nXSEC\r\n");
    Outcome outcome = runTool(files, c.arguments);
    EXPECT_EQ(outcome.status, c.status);
    // Guards the subtraction below. The sizes are unsigned, so an output shorter than the expected
    // line would wrap to a huge start position and make substr throw.
    ASSERT_GE(outcome.out.size(), c.lastLine.size());
    EXPECT_EQ(outcome.out.substr(outcome.out.size() - c.lastLine.size()),
              c.lastLine);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(files.openFiles(), 0);
  }
  MemoryFileSystem files;
  files.addFile("V.FND", data_file_builder::dataFileBytes({"END"}));
  files.addFile("EMPTY.DCK", "");
  // An empty deck is not a deck of zero tagged cards: reading it fails with error 62, so the
  // status is 2, and the deck must still be closed.
  Outcome empty = runTool(files, {"explain", "V.FND", "EMPTY.DCK"});
  EXPECT_EQ(empty.status, 2);
  EXPECT_EQ(empty.err,
            "decktag-dict: cannot read EMPTY.DCK: error 62, Input past end of "
            "file\n");
  EXPECT_EQ(files.openFiles(), 0);
}

// A line too long for decktag ends explain, which names it by the
// editor's line and by decktag's, after the cards before it.
TEST(DictionaryToolTest, ExplainNamesTheLineItCannotRead) {
  MemoryFileSystem files;
  files.addFile("V.FND", data_file_builder::dataFileBytes({"END"}));
  // The long line has 32767 bytes, one more than the limit. It is the fourth line in an editor but
  // the third for decktag, which leaves out the blank second line. The END after it is not read,
  // because the command stops at the line that fails.
  files.addFile("LONG.DCK",
                "END\r\n\r\nEND\r\n" + std::string(32767, 'X') + "\r\nEND\r\n");
  Outcome outcome = runTool(files, {"explain", "V.FND", "LONG.DCK"});
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.err,
            "decktag-dict: cannot read LONG.DCK: the line on editor line 4 "
            "(decktag's line 3) is longer than 32766 bytes: error 5, Illegal "
            "function call\n");
  EXPECT_EQ(outcome.out.substr(0, 8), "     1  ");
  EXPECT_NE(outcome.out.find("\n     2  "), std::string::npos);
  EXPECT_EQ(files.openFiles(), 0);
}

// Checks the singular forms "1 name" and "1 problem" of the closing line.
TEST(DictionaryToolTest, CheckCountsOneName) {
  MemoryFileSystem files;
  files.addFile("ONE.FND", data_file_builder::dataFileBytes({"END"}));
  Outcome outcome = runTool(files, {"check", "ONE.FND"});
  // The last occurrence of the file name starts the closing line, so the findings printed before
  // it do not matter here. If it were absent, substr would throw and the test would fail.
  EXPECT_EQ(outcome.out.substr(outcome.out.rfind("ONE.FND: ")),
            "ONE.FND: 1 name, 1 problem\n");
}

// The formats for scripts and editors: explain's gnu and json, check's
// json, each without the text format's summary; a format a command does
// not have is a usage error.
TEST(DictionaryToolTest, FormatsForScriptsAndEditors) {
  MemoryFileSystem files;
  files.addFile("V.FND", data_file_builder::dataFileBytes({"END", "TITLE"}));
  files.addFile("D.DCK", "TITLE\r\n\r\nXSEC\r\n");
  Outcome gnu = runTool(files, {"explain", "--format=gnu", "V.FND", "D.DCK"});
  EXPECT_EQ(gnu.status, 1);
  // TITLE is tagged and therefore gives no line in this format; the whole output is the one
  // warning for XSEC.
  EXPECT_EQ(gnu.out,
            "D.DCK:3:1: warning: Warning No match: no key begins the line (the "
            "scan went through every name), and no test of the no-hit "
            "fallback holds\n");
  Outcome json = runTool(files, {"explain", "V.FND", "D.DCK", "--format=json"});
  EXPECT_EQ(json.status, 1);
  EXPECT_EQ(json.out.substr(0, 30), R"({"line":1,"editorLine":1,"edit)");
  // Two cards make two lines, which shows both that each object stays on one line and that no
  // summary follows.
  EXPECT_EQ(std::count(json.out.begin(), json.out.end(), '\n'), 2);
  Outcome text = runTool(files, {"explain", "--format=text", "V.FND", "D.DCK"});
  EXPECT_EQ(text.out, runTool(files, {"explain", "V.FND", "D.DCK"}).out);

  Outcome check = runTool(files, {"check", "--format=json", "V.FND"});
  EXPECT_EQ(check.status, 1);
  // The index is null because the finding is about a name the file does not have. The comparison
  // stops after 57 characters, in the middle of the name.
  EXPECT_EQ(check.out.substr(0, 57),
            R"({"kind":"missing assigned name","index":null,"name":"METH)");
  EXPECT_EQ(check.out.back(), '\n');
  // The closing line of the text format would contain the word "problem", so its absence shows
  // that only findings were written.
  EXPECT_EQ(check.out.find("problem"), std::string::npos);

  // Each command refuses a format for its own reason: explain has no xml, check has no gnu, and
  // list takes no format at all. The first list spells out its type because the loop's element
  // type is deduced from it.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"explain", "--format=xml", "V.FND", "D.DCK"},
        {"check", "--format=gnu", "V.FND"},
        {"list", "--format=json", "V.FND"}}) {
    Outcome refused = runTool(files, arguments);
    EXPECT_EQ(refused.status, 2) << arguments[1];
    EXPECT_EQ(refused.out, "");
    EXPECT_TRUE(contains(refused.err, "--help\" for usage.")) << refused.err;
  }
  EXPECT_EQ(runTool(files, {"explain", "--format=xml", "V.FND", "D.DCK"}).err,
            "decktag-dict: explain: unknown format \"xml\"\n"
            "Run \"decktag-dict explain --help\" for usage.\n");
}

TEST(DictionaryToolTest, BuildWritesTheDataFileOfTheList) {
  MemoryFileSystem files;
  // Covers both accepted details of the list: lines that end with CR LF, whose CR must not become
  // part of a name, and a last line without any line end.
  files.addFile("names.txt", "DA_1\r\nDA_2\r\nTITLE");
  // The new file has only 96 bytes, so if the old 500 were overwritten in place without being cut
  // off, the remaining x bytes would show in the comparison below.
  files.addFile("OUT.FND", std::string(500, 'x'));  // older and longer
  Outcome outcome = runTool(files, {"build", "names.txt", "OUT.FND"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "OUT.FND: 3 names\n");
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(files.contents("OUT.FND"),
            data_file_builder::dataFileBytes({"DA_1", "DA_2", "TITLE"}));
  EXPECT_EQ(files.openFiles(), 0);
}

// Most cases lie just past a limit: 501 names against 500, a name of 32768 bytes against 32767, a
// list one byte over kMaxListSize. The 501 names are empty lines, which count as names too.
TEST(DictionaryToolTest, BuildRefusesAndLeavesTheOutputAlone) {
  const struct {
    const char* what;
    // A std::string, so that a list may contain a NUL byte. The case "A\nB\0C\n" needs its s
    // suffix for the same reason; as a plain C string it would end after B.
    std::string list;
    std::string message;
  } cases[] = {
      {"an empty list", "", "names.txt: the list holds no names"},
      {"501 names", std::string(501, '\n'),
       "names.txt: the list holds 501 names; a data file holds at most 500"},
      {"a NUL", "A\nB\0C\n"s,
       "names.txt: line 2 holds a NUL byte, which would end the name there"},
      {"a name too long", "A\n" + std::string(32768, 'L') + "\n",
       "names.txt: line 2 holds a name of 32768 bytes; a name has at most "
       "32767"},
      {"a list larger than any data file",
       std::string(data_file_builder::kMaxListSize + 1, 'L'),
       "names.txt is too large for a data file: more than 500 names or a "
       "name longer than 32767 bytes"},
  };
  for (const auto& c : cases) {
    MemoryFileSystem files;
    files.addFile("names.txt", c.list);
    files.addFile("OUT.FND", "old");
    Outcome outcome = runTool(files, {"build", "names.txt", "OUT.FND"});
    EXPECT_EQ(outcome.status, 2) << c.what;
    EXPECT_EQ(outcome.err, "decktag-dict: " + c.message + "\n") << c.what;
    // The old content must survive every refusal, since a list is judged before the output is
    // replaced.
    EXPECT_EQ(files.contents("OUT.FND"), "old") << c.what;
    EXPECT_EQ(files.openFiles(), 0) << c.what;
  }
}

// The second round names the list through a link, so comparing the two file names would not be
// enough to notice that they are one file. The message repeats the output name as it was typed.
TEST(DictionaryToolTest, BuildNeverOverwritesItsOwnInput) {
  for (const char* out : {"names.txt", "link.txt"}) {
    MemoryFileSystem files;
    files.addFile("names.txt", kSortedList);
    files.addLink("link.txt", "names.txt");
    Outcome outcome = runTool(files, {"build", "names.txt", out});
    EXPECT_EQ(outcome.status, 2) << out;
    EXPECT_EQ(outcome.err, "decktag-dict: " + std::string(out) +
                               " is the names list names.txt itself; it is "
                               "left as it is\n");
    EXPECT_EQ(files.contents("names.txt"), kSortedList) << out;
  }
}

// A device or a FIFO is refused before anything is written, not
// replaced by a regular file.
TEST(DictionaryToolTest, BuildRefusesWhatIsNoRegularFile) {
  MemoryFileSystem files;
  files.addFile("names.txt", kSortedList);
  files.addDevice("mynull");
  // The names list is one that builds without complaint in other tests, so the refusal can only be
  // due to the output.
  Outcome outcome = runTool(files, {"build", "names.txt", "mynull"});
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err,
            "decktag-dict: mynull is not a regular file (a directory, a "
            "device or a FIFO); it is left as it is\n");
  EXPECT_FALSE(files.exists("mynull"));
  EXPECT_EQ(files.openFiles(), 0);
}

// Failures at four stages: opening the list, opening the output, writing the data and putting the
// finished file in place. Each uses an output name of its own, so one simulated failure does not
// affect the next.
TEST(DictionaryToolTest, BuildReportsFilesThatFail) {
  MemoryFileSystem files;
  files.addFile("names.txt", kSortedList);
  Outcome missing = runTool(files, {"build", "none.txt", "OUT.FND"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err,
            "decktag-dict: cannot open none.txt: error 53, File not found\n");
  EXPECT_FALSE(files.exists("OUT.FND"));

  files.failOpen("LOCKED.FND", 70);
  Outcome locked = runTool(files, {"build", "names.txt", "LOCKED.FND"});
  EXPECT_EQ(locked.status, 2);
  EXPECT_EQ(locked.err,
            "decktag-dict: cannot write LOCKED.FND: error 70, Permission "
            "denied; it is left as it was\n");

  // The data file is replaced whole or not at all.
  files.addFile("FULL.FND", "the old data file");
  // The data file for this list takes 237 bytes, 80 for the header and 157 for the names with
  // their NULs, so a limit of 100 is exceeded partway through.
  files.limitSize("FULL.FND", 100);
  Outcome full = runTool(files, {"build", "names.txt", "FULL.FND"});
  EXPECT_EQ(full.status, 2);
  EXPECT_EQ(full.err,
            "decktag-dict: cannot write FULL.FND: error 61, Disk full; it is "
            "left as it was\n");
  EXPECT_EQ(files.contents("FULL.FND"), "the old data file");
  EXPECT_EQ(files.openFiles(), 0);

  // One number stands for many causes: the system's words name the one.
  files.failReplace("INODES.FND", 67, "No space left on device");
  Outcome inodes = runTool(files, {"build", "names.txt", "INODES.FND"});
  EXPECT_EQ(inodes.status, 2);
  // When the system supplies a text, it comes first and the numbered error follows in parentheses;
  // the cases above have only the number and its standard words.
  EXPECT_EQ(inodes.err,
            "decktag-dict: cannot write INODES.FND: No space left on device "
            "(error 67, Too many files); it is left as it was\n");
  EXPECT_FALSE(files.exists("INODES.FND"));
}

// After "--" the words "-names" and "--help" are plain file names. Without it, "--help" would ask
// for help, and no file would be written.
TEST(DictionaryToolTest, DoubleDashEndsTheOptions) {
  MemoryFileSystem files;
  files.addFile("-names", "TITLE\n");
  Outcome outcome = runTool(files, {"build", "--", "-names", "--help"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(files.contents("--help"),
            data_file_builder::dataFileBytes({"TITLE"}));
}

}  // namespace
}  // namespace decktag
