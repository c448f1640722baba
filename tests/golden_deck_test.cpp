// The hand-written golden deck, run through the classifier and the
// output deck the way the conversion run drives them, must give the
// hand-written output deck byte for byte.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classify/card_classifier.h"
#include "dictionary/card_dictionary.h"
#include "golden_files.h"
#include "output/tag_field.h"
#include "support/card_record.h"
#include "support/deck_line_writer.h"
#include "testing/memory_file_system.h"

namespace decktag {
namespace {

using golden::readGolden;
using golden::split;

// An empty line counts as blank too, since the search finds nothing in it; a line holding a tab
// does not.
bool isBlank(const std::string& line) {
  return line.find_first_not_of(' ') == std::string::npos;
}

TEST(GoldenDeckTest, ClassifiedAndTaggedDeckMatchesTheExpectedOutput) {
  CardDictionary dictionary =
      CardDictionary::fromNames(split(readGolden("names.txt"), "\n"));
  // A final line feed in names.txt adds no 23rd name, because split gives no piece after it.
  ASSERT_EQ(dictionary.count(), 22);

  MemoryFileSystem files;
  auto file = files.openForWriting("GOLDEN.QEL", std::nullopt);
  ASSERT_TRUE(file.ok());
  DeckLineWriter writer(std::move(file.value()));
  CardClassifier classifier(dictionary);

  std::uint64_t cardCounter = 0;
  for (const std::string& line : split(readGolden("DECK.DCK"), "\r\n")) {
    // Pieces are cut at CR LF pairs alone, so a lone CR or LF stays inside one and fails here.
    ASSERT_EQ(line.find_first_of("\r\n"), std::string::npos)
        << "the deck's lines must end in CR LF";
    if (isBlank(line)) continue;
    // With blank lines skipped, line[0] exists. A "$" line keeps the counter of the card before
    // it: after three cards it is classified with 3, the next card with 4.
    if (line[0] != '$') ++cardCounter;
    CardRecord record = CardRecord::fromLine(line);
    CardOutcome outcome = classifier.classify(line, cardCounter);
    if (outcome.kind == CardOutcome::Kind::kTagged) {
      putTagField(record, makeTagField(dictionary.name(outcome.cardIndex),
                                       outcome.cardIndex));
    }
    // Untagged records are written too, just without a tag field.
    ASSERT_TRUE(writer.writeLine(record.text()).ok());
  }
  ASSERT_TRUE(writer.close().ok());

  std::string expected = readGolden("EXPECTED.QEL");
  std::string written = *files.contents("GOLDEN.QEL");
  std::vector<std::string> expectedLines = split(expected, "\r\n");
  std::vector<std::string> writtenLines = split(written, "\r\n");
  // Stops at the shorter deck's end; surplus or lacking lines show only in the whole comparison
  // below.
  for (std::size_t i = 0; i < expectedLines.size() && i < writtenLines.size();
       ++i) {
    EXPECT_EQ(writtenLines[i], expectedLines[i]) << "output line " << i + 1;
  }
  EXPECT_EQ(written, expected);
}

}  // namespace
}  // namespace decktag
