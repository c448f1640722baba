// The golden deck through the built programs: decktag-dict makes the
// data file from the names list, decktag tags the deck with it, and the
// output deck must be the hand-written one byte for byte. The sample
// deck with Unix line ends must give the output deck of its CR LF
// original.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "deck_files.h"
#include "golden_files.h"
#include "program_runner.h"
#include "testing/scratch_directory.h"

namespace decktag::blackbox {
namespace {

const std::string kProgram = DECKTAG_PROGRAM;
const std::string kDictionaryTool = DECKTAG_DICT_PROGRAM;
const std::string kSampleDir = DECKTAG_SAMPLE_DIR;
using golden::readFile;
using golden::readGolden;
using golden::split;

TEST(GoldenRunTest, OutputDeckIsTheHandWrittenOne) {
  ScratchDirectory dir;
  dir.write("names.txt", readGolden("names.txt"));
  dir.write("DECK.DCK", readGolden("DECK.DCK"));
  ProgramResult built = runProgram(
      kDictionaryTool, {"build", "names.txt", "VELTRA.FND"}, dir.path());
  ASSERT_EQ(built.status, 0) << built.out << built.err;
  // The tool must lay the names out as the data file's format says;
  // otherwise a difference below would not be decktag's.
  ASSERT_EQ(dir.read("VELTRA.FND"),
            dataFileOf(split(readGolden("names.txt"), "\n")));

  ProgramResult run = runProgram(kProgram, {"DECK.DCK", "GOLDEN"}, dir.path());
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  std::optional<std::string> written = dir.read("GOLDEN.QEL");
  ASSERT_TRUE(written);
  const std::string expected = readGolden("EXPECTED.QEL");
  std::vector<std::string> expectedLines = split(expected, "\r\n");
  std::vector<std::string> writtenLines = split(*written, "\r\n");
  EXPECT_EQ(writtenLines.size(), expectedLines.size());
  for (std::size_t i = 0; i < expectedLines.size() && i < writtenLines.size();
       ++i) {
    EXPECT_EQ(writtenLines[i], expectedLines[i]) << "output line " << i + 1;
  }
  EXPECT_TRUE(*written == expected) << "the output deck differs in its bytes";
}

// The same lines, each ended by a line feed alone.
std::string withUnixLineEnds(const std::string& deck) {
  std::string unixEnded;
  for (const std::string& line : split(deck, "\r\n")) unixEnded += line + "\n";
  return unixEnded;
}

TEST(GoldenRunTest, SampleDeckWithUnixLineEndsGivesTheSameOutputDeck) {
  ScratchDirectory dir;
  const std::string sample = readFile(kSampleDir + "/SAMPLE.DCK");
  dir.write("VELTRA.FND", readFile(kSampleDir + "/VELTRA.FND"));
  dir.write("SAMPLE.DCK", sample);
  dir.write("UNIX.DCK", withUnixLineEnds(sample));
  ASSERT_EQ(dir.read("UNIX.DCK")->find('\r'), std::string::npos);

  ProgramResult original =
      runProgram(kProgram, {"SAMPLE.DCK", "DOS"}, dir.path());
  ProgramResult unixEnded =
      runProgram(kProgram, {"UNIX.DCK", "UNIX"}, dir.path());
  EXPECT_EQ(original.status, 0) << original.out;
  EXPECT_EQ(unixEnded.status, 0) << unixEnded.out;
  const std::optional<std::string> expected = dir.read("DOS.QEL");
  ASSERT_TRUE(expected);
  EXPECT_EQ(expected->size(), 100u * 45u);
  EXPECT_TRUE(dir.read("UNIX.QEL") == expected)
      << "the output decks differ in their bytes";
  EXPECT_EQ(unixEnded.out, original.out);
}

}  // namespace
}  // namespace decktag::blackbox
