// decktag-dict explain against decktag itself: on the golden deck, the
// sample and random tables and decks, the tag explain names for every
// card is columns 81-98 of the record decktag writes, and the cards it
// calls untagged are exactly those decktag reports, for the same reason.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "deck_files.h"
#include "golden_files.h"
#include "program_runner.h"
#include "random_decks.h"
#include "support/deck_line_reader.h"
#include "testing/deck_model.h"
#include "testing/random_pieces.h"
#include "testing/scratch_directory.h"

namespace decktag::blackbox {
namespace {

const std::string kProgram = DECKTAG_PROGRAM;
const std::string kDictionaryTool = DECKTAG_DICT_PROGRAM;
using golden::readFile;
using golden::readGolden;
using golden::split;

// What happened to one card: its tag field, or why it stayed untagged
// ("No match", "Mults", or the assigned name that was not found).
struct CardFate {
  std::uint64_t line = 0;
  std::optional<std::string> tag;
  std::string untaggedAs;

  friend bool operator==(const CardFate&, const CardFate&) = default;
};

void PrintTo(const CardFate& fate, std::ostream* os) {
  *os << "line " << fate.line << ": "
      << (fate.tag ? "tag \"" + *fate.tag + "\""
                   : "untagged " + fate.untaggedAs);
}

// What explain prints: the line number in columns 1-6, the card's first
// 18 columns in quotes, then the tag in quotes or why it is untagged.
std::vector<CardFate> fatesExplained(const std::string& out) {
  std::vector<CardFate> fates;
  for (const std::string& line : split(out, "\n")) {
    if (line.size() < 8 || line[6] != ' ') continue;  // the summary
    CardFate fate;
    fate.line = std::stoull(line.substr(0, 6));
    const std::size_t tag = line.find("\"  tag \"", 8);
    const std::size_t untagged = line.find("\"  untagged, ", 8);
    if (tag != std::string::npos &&
        (untagged == std::string::npos || tag < untagged)) {
      fate.tag = line.substr(tag + 8, 18);
    } else if (line.find("\"Warning No match\"", untagged) !=
               std::string::npos) {
      fate.untaggedAs = "No match";
    } else if (line.find("\"Warning Mults\"", untagged) != std::string::npos) {
      fate.untaggedAs = "Mults";
    } else {
      const std::string marker = "Assigned Card not found: ";
      const std::size_t at = line.find(marker, untagged);
      EXPECT_NE(at, std::string::npos) << line;
      fate.untaggedAs = line.substr(at + marker.size(),
                                    line.find("\": ", at) - at - marker.size());
    }
    fates.push_back(fate);
  }
  return fates;
}

// What decktag wrote and showed: the records of the output deck, and on
// its plain stream the status line of every card, each followed by the
// warning or internal error it raised, if any.
std::vector<CardFate> fatesOfTheRun(const std::string& outputDeck,
                                    const std::string& stream) {
  // Every record is 98 bytes and its line end, whatever bytes it holds.
  std::vector<std::string> records;
  for (std::size_t at = 0; at < outputDeck.size(); at += 100) {
    records.push_back(outputDeck.substr(at, 98));
    EXPECT_EQ(outputDeck.substr(at + 98, 2), "\r\n");
  }
  std::vector<CardFate> fates;
  for (const std::string& row : split(stream, "\r\n")) {
    std::string text = row;
    if (!text.empty() && text[0] == '\a') text.erase(0, 1);
    if (text.rfind("LINE:", 0) == 0) {
      CardFate fate;
      fate.line = std::stoull(text.substr(5, 8));
      fates.push_back(fate);
    } else if (!fates.empty() && text.rfind("Warning No match:", 0) == 0) {
      fates.back().untaggedAs = "No match";
    } else if (!fates.empty() && text.rfind("Warning Mults", 0) == 0) {
      fates.back().untaggedAs = "Mults";
    } else if (!fates.empty() &&
               text.rfind("Assigned Card not found: ", 0) == 0) {
      fates.back().untaggedAs = text.substr(25);
    }
  }
  EXPECT_EQ(records.size(), fates.size());
  for (std::size_t i = 0; i < fates.size() && i < records.size(); ++i) {
    if (fates[i].untaggedAs.empty()) fates[i].tag = records[i].substr(80, 18);
  }
  return fates;
}

// The editor's line, from 1, of every card of the deck: every carriage
// return and line feed ends an editor line, a CR LF pair one.
std::vector<std::uint64_t> editorLinesOfTheCards(const std::string& deck) {
  const std::optional<std::vector<std::string>> lines = linesOf(deck);
  const std::vector<std::size_t> starts = lineStartsOf(deck);
  std::vector<std::uint64_t> editorLines;
  if (!lines) return editorLines;
  std::uint64_t editorLine = 1;
  std::size_t counted = 0;
  for (std::size_t k = 0; k < lines->size(); ++k) {
    for (; counted < starts[k]; ++counted) {
      const bool crLf = deck[counted] == '\r' && counted + 1 < deck.size() &&
                        deck[counted + 1] == '\n';
      if ((deck[counted] == '\r' && !crLf) || deck[counted] == '\n') {
        ++editorLine;
      }
    }
    if (!isBlankLine((*lines)[k])) editorLines.push_back(editorLine);
  }
  return editorLines;
}

// The number after "KEY": in a JSON object of explain's.
std::uint64_t jsonNumber(const std::string& object, const std::string& key) {
  const std::size_t at = object.find("\"" + key + "\":");
  EXPECT_NE(at, std::string::npos) << object;
  return std::stoull(object.substr(at + key.size() + 3));
}

// explain's json and gnu formats against the run: one object per card,
// numbered as decktag numbers it and placed on the editor's line the
// card starts on; a warning for each untagged card on that line.
void expectEditorPlaces(const ScratchDirectory& dir,
                        const std::vector<CardFate>& fates,
                        const std::string& what) {
  const std::vector<std::uint64_t> editorLines =
      editorLinesOfTheCards(*dir.read("DECK.DCK"));
  ProgramResult json = runProgram(
      kDictionaryTool, {"explain", "--format=json", "VELTRA.FND", "DECK.DCK"},
      dir.path());
  ProgramResult gnu = runProgram(
      kDictionaryTool, {"explain", "--format=gnu", "VELTRA.FND", "DECK.DCK"},
      dir.path());
  const std::vector<std::string> objects = split(json.out, "\n");
  ASSERT_EQ(objects.size(), fates.size()) << what;
  ASSERT_EQ(editorLines.size(), fates.size()) << what;
  std::string warnings;
  for (std::size_t i = 0; i < fates.size(); ++i) {
    EXPECT_EQ(jsonNumber(objects[i], "line"), fates[i].line) << what;
    EXPECT_EQ(jsonNumber(objects[i], "editorLine"), editorLines[i]) << what;
    if (!fates[i].tag) {
      warnings += "DECK.DCK:" + std::to_string(editorLines[i]) + ":";
    }
  }
  std::string placed;
  for (const std::string& line : split(gnu.out, "\n")) {
    if (line.find(": warning: ") == std::string::npos) continue;
    placed += line.substr(0, line.find(':', 9) + 1);
  }
  EXPECT_EQ(placed, warnings) << what;
}

// Runs both programs on the data file and the deck in `dir` and expects
// the same fate for every card; returns how many cards there were.
std::size_t expectAgreement(const ScratchDirectory& dir,
                            const std::string& what) {
  ProgramResult explained = runProgram(
      kDictionaryTool, {"explain", "VELTRA.FND", "DECK.DCK"}, dir.path());
  ProgramResult run = runProgram(kProgram, {"DECK.DCK", "OUT"}, dir.path());
  EXPECT_EQ(run.status, 0) << what << run.err;
  std::optional<std::string> written = dir.read("OUT.QEL");
  if (!written) {
    ADD_FAILURE() << what << ": no output deck";
    return 0;
  }
  std::vector<CardFate> expected = fatesOfTheRun(*written, run.out);
  std::vector<CardFate> told = fatesExplained(explained.out);
  EXPECT_EQ(told, expected) << what;
  bool anyUntagged = false;
  for (const CardFate& fate : expected) anyUntagged |= !fate.tag.has_value();
  EXPECT_EQ(explained.status, anyUntagged ? 1 : 0) << what << explained.err;
  expectEditorPlaces(dir, expected, what);
  return expected.size();
}

TEST(ExplainAgreementTest, GoldenDeck) {
  ScratchDirectory dir;
  dir.write("VELTRA.FND", dataFileOf(split(readGolden("names.txt"), "\n")));
  dir.write("DECK.DCK", readGolden("DECK.DCK"));
  EXPECT_EQ(expectAgreement(dir, "golden deck"),
            readGolden("EXPECTED.QEL").size() / 100);
}

TEST(ExplainAgreementTest, Sample) {
  ScratchDirectory dir;
  const std::string sample = DECKTAG_SAMPLE_DIR;
  dir.write("VELTRA.FND", readFile(sample + "/VELTRA.FND"));
  dir.write("DECK.DCK", readFile(sample + "/SAMPLE.DCK"));
  EXPECT_EQ(expectAgreement(dir, "sample"), 45u);
}

// Random tables of the rules' keywords and suffixes, keys in order or
// not, and decks of their cards with data in the rules' columns, "$"
// lines, blank lines, lines without a line end or longer than a record,
// decks with CR LF or LF line ends, and line feeds inside the lines of
// the former.
TEST(ExplainAgreementTest, RandomTablesAndDecks) {
  const std::vector<std::string> tails = cardTails("\n");
  RandomPieces random(98);
  for (int round = 0; round < 25; ++round) {
    const RandomTableAndDeck made = randomTableAndDeck(random, tails, round);
    ScratchDirectory dir;
    dir.write("VELTRA.FND", dataFileOf(made.names));
    dir.write("DECK.DCK", made.deck);
    expectAgreement(dir, "round " + std::to_string(round));
  }
}

}  // namespace
}  // namespace decktag::blackbox
