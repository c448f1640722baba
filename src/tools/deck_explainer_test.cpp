/*
 * Checks the explainer's exact output, counts and failures against one small dictionary shared by
 * all the tests. Most tests run a deck held in a string through the explain helper, which returns
 * the result together with the text written. The last test feeds decks through a scripted file and
 * compares them with the same decks held whole, so the two ways in cannot drift apart. Expected
 * texts spell out the wording of the reasons and the dictionary indexes, so a change to either
 * shows up here.
 */
#include "tools/deck_explainer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "dictionary/card_dictionary.h"
#include "platform/error_numbers.h"
#include "testing/scripted_input_file.h"

namespace decktag {
namespace {

using std::string_literals::operator""s;

// Indexes count from 1 in this order, so BRDG_1 is 1 and RADATA_2 is 14, and the expected texts
// depend on that: inserting a name shifts those after it. CLVRT_3 and "Data File Error: BRDG" are
// absent, which lets the tests reach the outcome where a rule assigns a name the dictionary lacks.
const CardDictionary kNames = CardDictionary::fromNames(
    {"BRDG_1", "BRDG_2", "CLVRT_1", "CLVRT_2", "DA_1", "DA_2", "GRAPHS_1",
     "MANY SECT_1", "MANY SECT_2", "METHOD-PUMP", "PIPE_1", "PIPE_2",
     "RADATA_1", "RADATA_2"});

// Pairs what the explainer returned with what it wrote, so that a test can check both from one
// run.
struct Explained {
  DeckExplainer::Explained result;
  std::string out;
};

Explained explain(const std::string& deck, bool untaggedOnly = false,
                  DeckExplainer::Format format = DeckExplainer::Format::kText) {
  std::ostringstream out;
  // The options are filled by position, so this list must follow the order of the fields in
  // Options. DECK.DCK shows up only in the gnu format.
  DeckExplainer::Explained explained = DeckExplainer(kNames).explain(
      deck, {untaggedOnly, format, "DECK.DCK"}, out);
  return {std::move(explained), out.str()};
}

// Lines as decktag reads them: CR ends a line, a lone LF does not, "$"
// lines count as lines but not as cards, blank lines not at all; every
// way a card is tagged or left untagged, with what decided it.
TEST(DeckExplainerTest, OneLinePerCardWithWhatDecktagDoesAndWhy) {
  const std::string deck =
      "DA        1\r\n"
      "$ NOTE\r\n"
      "\r\n"
      "MANY SECT 2\r\n"
      "DA        3\r\n"
      "PIPE      4\r\n"
      "DA        5\r\n"
      "BRDG      RIGHT\r"
      "GRAPHS    STAGE\r\n"
      "HYDROLOGY\r\n"
      "  DA\nX\r\n"
      "CLVRT     OUT\r\n"
      "RADATA\r\n"
      "RADATA\x1A"
      "RADATA\r\n";
  Explained explained = explain(deck);
  ASSERT_FALSE(explained.result.failure);
  EXPECT_EQ(
      explained.out,
      "     1  \"DA        1       \"  tag \"DA_2           006\": DA rule: "
      "the first card of the deck, taken as a continuation\n"
      "     2  \"$ NOTE            \"  untagged, \"Warning No match\": no key "
      "begins the line (the scan stopped at index 1 \"BRDG_1\", whose key is "
      "greater), and no test of the no-hit fallback holds\n"
      "     3  \"MANY SECT 2       \"  tag \"MANY SECT_2    009\": MANY SECT "
      "rule: right after a DA card\n"
      "     4  \"DA        3       \"  tag \"DA_2           006\": DA rule: "
      "right after a MANY SECT card\n"
      "     5  \"PIPE      4       \"  untagged, \"Warning Mults\": 2 hits, "
      "index 11 \"PIPE_1\" and index 12 \"PIPE_2\", and no rule's keyword "
      "begins the line\n"
      "     6  \"DA        5       \"  tag \"DA_1           005\": DA rule: "
      "not right after a DA or MANY SECT card\n"
      "     7  \"BRDG      RIGHT   \"  untagged, internal error \"Assigned "
      "Card not found: Data File Error: BRDG\": BRDG rule: neither MAX in "
      "columns 11-13 nor LEFT in columns 11-14, assigns \"Data File Error: "
      "BRDG\", which the data file lacks\n"
      "     8  \"GRAPHS    STAGE   \"  tag \"GRAPHS_1       007\": the one "
      "name whose key begins the line\n"
      "     9  \"HYDROLOGY         \"  tag \"METHOD-PUMP    010\": no hit, "
      "no-hit fallback: the line is HYDROLOGY alone\n"
      "    10  \"  DA\\x0AX            \"  untagged, \"Warning No match\": no "
      "key begins the line (the scan stopped at index 1 \"BRDG_1\", whose key "
      "is greater), and no test of the no-hit fallback holds\n"
      "    11  \"CLVRT     OUT     \"  untagged, internal error \"Assigned "
      "Card not found: CLVRT_3\": CLVRT rule: OUT in columns 11-13, assigns "
      "\"CLVRT_3\", which the data file lacks\n"
      "    12  \"RADATA            \"  tag \"RADATA_1       013\": RADATA "
      "rule: not right after a card given RADATA_1\n"
      "    13  \"RADATA            \"  tag \"RADATA_2       014\": RADATA "
      "rule: right after a RADATA card\n");
  const DeckExplainer::Counts& counts = explained.result.counts;
  EXPECT_EQ(counts.cards, 13);
  EXPECT_EQ(counts.tagged, 8);
  EXPECT_EQ(counts.noMatch, 2);
  EXPECT_EQ(counts.severalHits, 1);
  EXPECT_EQ(counts.assignedNameMissing, 2);

  std::ostringstream summary;
  DeckExplainer::writeSummary(counts, summary);
  EXPECT_EQ(summary.str(),
            "13 cards: 8 tagged, 5 untagged (2 no match, 1 several hits, 2 "
            "assigned name missing)\n");
}

TEST(DeckExplainerTest, ADeckWithUnixLineEndsIsReadAsDecktagReadsIt) {
  // Here a line feed alone does end a line, even though a CR LF comes later. The blank line gives
  // no card and the last line needs no line end, which leaves four cards.
  Explained explained = explain("PIPE\nRADATA\n\nRADATA\r\nRADATA");
  ASSERT_FALSE(explained.result.failure);
  EXPECT_EQ(explained.result.counts.cards, 4);
  // Cuts out the last line: the search starts before the final line feed, so it finds the one that
  // ends the line above. The three RADATA cards alternate between RADATA_1, RADATA_2 and RADATA_1
  // again, so this line also shows that the blank line does not disturb the rule.
  EXPECT_EQ(
      explained.out.substr(explained.out.rfind('\n', explained.out.size() - 2) +
                           1),
      "     4  \"RADATA            \"  tag \"RADATA_1       013\": RADATA "
      "rule: not right after a card given RADATA_1\n");
}

TEST(DeckExplainerTest, UntaggedOnlyLeavesOutTheTaggedCards) {
  Explained explained =
      explain("DA        1\r\nPIPE\r\nTITLE\r\nDA        2\r\n", true);
  ASSERT_FALSE(explained.result.failure);
  EXPECT_EQ(explained.out,
            "     2  \"PIPE              \"  untagged, \"Warning Mults\": 2 "
            "hits, index 11 \"PIPE_1\" and index 12 \"PIPE_2\", and no rule's "
            "keyword begins the line\n"
            "     3  \"TITLE             \"  untagged, \"Warning No match\": "
            "no key begins the line (the scan went through every name), and "
            "no test of the no-hit fallback holds\n");
  // The filter affects the output alone: both DA cards are still counted.
  EXPECT_EQ(explained.result.counts.cards, 4);
  EXPECT_EQ(explained.result.counts.tagged, 2);
}

TEST(DeckExplainerTest, FailsAsTheReaderFailsAfterTheLinesBefore) {
  // A deck without a single byte is a failure, whereas the deck of blank lines below is read to
  // its end and merely holds no cards.
  Explained empty = explain("");
  ASSERT_TRUE(empty.result.failure);
  EXPECT_EQ(empty.result.failure->error.number(), error::kInputPastEndOfFile);

  Explained tooLong = explain("DA        1\r\n" + std::string(40000, 'X'));
  ASSERT_TRUE(tooLong.result.failure);
  EXPECT_EQ(tooLong.result.failure->error.number(), 5);
  // The first eight characters are the number padded to six and two blanks, enough to show that
  // the card before the overlong line was written.
  EXPECT_EQ(tooLong.out.substr(0, 8), "     1  ");

  Explained blank = explain("   \r\n\r\n");
  ASSERT_FALSE(blank.result.failure);
  EXPECT_EQ(blank.result.counts.cards, 0);
  EXPECT_EQ(blank.out, "");
}

// The editor's line and column of each untagged card's keyword, with
// decktag's message and the reason; notes where decktag reads two
// editor lines as one card and where it stops at a Ctrl-Z.
TEST(DeckExplainerTest, GnuFormatPlacesTheWarningsOnTheEditorsLines) {
  const std::string deck =
      "DA        1\r\n"
      "\r\n"
      "HYDROLOGY 25\r\n"
      "  DA\nX\r\n"
      "PIPE\r\n"
      "GRAPHS\r\n"
      "\x1aJUNK";
  Explained explained = explain(deck, false, DeckExplainer::Format::kGnu);
  ASSERT_FALSE(explained.result.failure);
  EXPECT_EQ(explained.out,
            "DECK.DCK:3:1: warning: Warning No match: no key begins the line "
            "(the scan stopped at index 8 \"MANY SECT_1\", whose key is "
            "greater), and no test of the no-hit fallback holds\n"
            "DECK.DCK:4:3: warning: Warning No match: no key begins the line "
            "(the scan stopped at index 1 \"BRDG_1\", whose key is greater), "
            "and no test of the no-hit fallback holds\n"
            "DECK.DCK:4:5: note: decktag reads editor lines 4 to 5 as one "
            "card, its line 3: in a deck whose lines end with a carriage "
            "return a line feed alone ends no line\n"
            "DECK.DCK:6:1: warning: Warning Mults: 2 hits, index 11 "
            "\"PIPE_1\" and index 12 \"PIPE_2\", and no rule's keyword "
            "begins the line\n"
            "DECK.DCK:8:1: note: decktag reads nothing from this Ctrl-Z on: "
            "the 4 bytes after it are ignored\n");
  // HYDROLOGY, the card with the line feed, and PIPE; DA and GRAPHS are tagged and therefore write
  // nothing.
  EXPECT_EQ(explained.result.counts.untagged(), 3);
}

TEST(DeckExplainerTest, JsonFormatIsOneObjectPerCard) {
  const std::string deck = "GRAPHS    1\r\nPIPE\r\n  DA\nX\xe9\r\n";
  const std::string tagged =
      R"({"line":1,"editorLine":1,"editorLines":1,"column":1,"endColumn":7,)"
      R"("card":"GRAPHS    1       ","outcome":"tagged",)"
      R"("tag":"GRAPHS_1       007","index":7,"name":"GRAPHS_1",)"
      R"("reason":"the one name whose key begins the line"})"
      "\n";
  const std::string untagged =
      R"({"line":2,"editorLine":2,"editorLines":1,"column":1,"endColumn":5,)"
      R"("card":"PIPE              ","outcome":"several hits",)"
      R"("message":"Warning Mults","reason":"2 hits, index 11 \"PIPE_1\" and )"
      R"(index 12 \"PIPE_2\", and no rule's keyword begins the line"})"
      "\n"
      R"({"line":3,"editorLine":3,"editorLines":2,"column":3,"endColumn":5,)"
      R"("card":"  DA\u000aX\u00e9           ","outcome":"no match",)"
      R"("message":"Warning No match","reason":"no key begins the line (the )"
      R"(scan stopped at index 1 \"BRDG_1\", whose key is greater), and no )"
      R"(test of the no-hit fallback holds"})"
      "\n";
  EXPECT_EQ(explain(deck, false, DeckExplainer::Format::kJson).out,
            tagged + untagged);
  EXPECT_EQ(explain(deck, true, DeckExplainer::Format::kJson).out, untagged);
}

// The deck read from its file in pieces is explained as the deck held
// whole, in every format, and a read that fails part-way ends it after
// the cards before, with the reader's failure.
TEST(DeckExplainerTest, ADeckReadInPiecesIsExplainedAsTheWholeText) {
  // The decks mix what a split read could upset: a CR LF pair, a line feed or CR on its own, zero
  // bytes, a Ctrl-Z with text after it, and a long run of zeros before a card. The second needs
  // the s suffix, as a plain literal would end at its first zero byte.
  const std::string decks[] = {
      "DA        1\r\n$ NOTE\r\n\r\nMANY SECT 2\r\nDA\n2\r\nX\r\n",
      "PIPE 1\nDA 2\rBRDG\0\0 3\n\x1a tail"s,
      std::string(70000, '\0') + "DA        1\r\n" + std::string(5, '\x1a'),
  };
  using Format = DeckExplainer::Format;
  for (const std::string& deck : decks) {
    for (const Format format : {Format::kText, Format::kGnu, Format::kJson}) {
      const Explained whole = explain(deck, false, format);
      for (const std::size_t piece : {std::size_t{1}, std::size_t{3}}) {
        // Reading uses up the file, so each format and piece size gets a new one.
        ScriptedInputFile file(deck, piece);
        std::ostringstream out;
        const DeckExplainer::Explained pieces = DeckExplainer(kNames).explain(
            file, {false, format, "DECK.DCK"}, out);
        EXPECT_EQ(out.str(), whole.out);
        EXPECT_EQ(pieces.counts.cards, whole.result.counts.cards);
        EXPECT_EQ(pieces.counts.untagged(), whole.result.counts.untagged());
        // Compares only whether both runs failed, not the error or the line.
        EXPECT_EQ(pieces.failure.has_value(), whole.result.failure.has_value());
      }
    }
  }
  ScriptedInputFile failing("DA        1\r\nPIPE 2\r\nDA 3\r\n", 4);
  failing.failReadsFrom(13, error::kDeviceIoError);
  std::ostringstream out;
  const DeckExplainer::Explained explained = DeckExplainer(kNames).explain(
      failing, {false, Format::kText, "DECK.DCK"}, out);
  ASSERT_TRUE(explained.failure.has_value());
  EXPECT_EQ(explained.failure->lineNumber, 2u);
  EXPECT_EQ(explained.counts.cards, 1);
  // The output must equal that of a deck holding the first line alone, so nothing of the broken
  // second line may be written.
  EXPECT_EQ(out.str(), explain("DA        1\r\n").out);
}

}  // namespace
}  // namespace decktag
