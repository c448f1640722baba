// The analysis a language server keeps of an open deck, brought up to
// date card by card after every change, against the whole text analysed
// afresh: for random tables and decks and random edit scripts, every
// card, the outline and the published diagnostics are the same.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/deck_analysis.h"
#include "dictionary/card_dictionary.h"
#include "lsp/deck_diagnostics.h"
#include "lsp/deck_view.h"
#include "lsp/diagnostics_text.h"
#include "lsp/protocol_diagnostic.h"
#include "random_decks.h"
#include "support/deck_line_reader.h"
#include "testing/random_pieces.h"

namespace decktag::blackbox {
namespace {

std::string positionText(const TextPosition& p) {
  return std::to_string(p.line) + ":" + std::to_string(p.column);
}

// Everything the analysis tells of a card, on one line.
std::string describe(const AnalysedCard& card) {
  std::ostringstream out;
  out << card.lineNumber << " " << card.cardCounter << " [" << card.line << "] "
      << card.offset << "-" << card.endOffset << " " << positionText(card.start)
      << "-" << positionText(card.end) << " kw "
      << positionText(card.keyword.start) << "-"
      << positionText(card.keyword.end) << " lf";
  for (const TextPosition& lineFeed : card.lineFeeds) {
    out << " " << positionText(lineFeed);
  }
  out << " outcome " << static_cast<int>(card.outcome.kind) << " "
      << card.outcome.cardIndex << " " << card.outcome.assignedName << " hits";
  for (int hit : card.trace.hits) out << " " << hit;
  const VariantRules::Decision& decision = card.trace.decision;
  out << " stop " << card.trace.stoppedAt << " rule "
      << (decision.rule ? decision.rule->family : "-") << " branch "
      << (decision.branch ? decision.branch->assigned : "-") << " before "
      << decision.trackerBefore << " counter " << card.trace.cardCounter
      << " family " << card.trackedFamily << " then";
  for (std::uint64_t counter : card.continuation.trackers.counters) {
    out << " " << counter;
  }
  for (std::string_view family : card.continuation.families) {
    out << "/" << family;
  }
  return out.str();
}

std::vector<std::string> describe(const DeckAnalysis& analysis) {
  std::vector<std::string> lines;
  for (const AnalysedCard& card : analysis.cards) {
    lines.push_back(describe(card));
  }
  const DeckOutline& outline = analysis.outline;
  std::ostringstream out;
  out << "outline " << outline.cards << " " << outline.tagged << " mark "
      << (outline.endMarkOffset ? std::to_string(*outline.endMarkOffset) : "-")
      << " " << positionText(outline.endMark) << " "
      << outline.bytesAfterEndMark;
  if (outline.failure) {
    out << " failure " << outline.failure->error.number() << " "
        << outline.failure->lineNumber << " " << outline.failure->offset << " "
        << positionText(outline.failure->position);
  }
  lines.push_back(out.str());
  return lines;
}

// What an edit script types: cards, line ends of every kind alone, "$"
// lines, blank lines, end-of-file marks and, now and then, a line longer
// than decktag reads.
std::vector<std::string> typedPieces() {
  std::vector<std::string> pieces = {"\r\n",    "\n",   "\r",     "$ NOTE\r\n",
                                     "   \r\n", "\x1a", "DA\r\n", "X",
                                     " ",       "M"};
  for (const std::string& piece : ruleWordPieces()) pieces.push_back(piece);
  for (const std::string& tail : cardTails("\nDA")) {
    pieces.push_back("DA" + tail + "\r\n");
  }
  return pieces;
}

std::shared_ptr<const DeckDataFile> dataFileOf(
    const std::vector<std::string>& names) {
  auto dataFile = std::make_shared<DeckDataFile>();
  dataFile->kind = DeckDataFile::Kind::kLoaded;
  dataFile->dictionary = CardDictionary::fromNames(names);
  return dataFile;
}

// The view brought up to date, against the whole text analysed afresh.
void expectTheWholeText(DeckView& view,
                        const std::shared_ptr<const DeckDataFile>& dataFile,
                        PositionEncoding encoding, const std::string& what) {
  ASSERT_TRUE(view.analyse(dataFile)) << what;
  const DeckAnalysis whole =
      DeckAnalyser(*dataFile->dictionary).analyse(view.document().text());
  ASSERT_EQ(describe(*view.analysis()), describe(whole)) << what;
  DeckView afresh("file:///DECK.DCK", "/", view.document());
  afresh.analyse(dataFile);
  ASSERT_EQ(diagnostics_text::of(view, encoding),
            jsonText(diagnosticsJson(deck_diagnostics::of(afresh, encoding))))
      << what;
}

// Changes whose cards after them keep their outcomes but not all their
// reasons: the card a continuation follows is another, or the counters
// the trackers hold moved.
TEST(IncrementalAnalysisTest, KeptCardsFollowTheCardsReadAgain) {
  const std::vector<std::string> names = {"DA_1", "DA_2", "MANY SECT_1",
                                          "MANY SECT_2", "PIPE"};
  const std::string deck =
      "PIPE\r\nMANY SECT 1\r\nDA        2\r\nPIPE\r\nDA        3\r\n"
      "PIPE\r\n";
  const struct {
    std::string what;
    std::size_t from;
    std::size_t to;
    std::string text;
  } cases[] = {
      // The DA card after it follows a DA card now, not a MANY SECT one.
      {"a MANY SECT card made a DA card", 6, 17, "DA        1"},
      // The trackers the later DA cards find hold moved counters.
      {"a card added at the top", 6, 6, "PIPE\r\n"},
      {"a card taken away", 0, 6, ""},
      {"a card added before the second DA card", 32, 32, "PIPE\r\n"},
      {"a DA card added after the first PIPE", 6, 6, "DA        9\r\n"},
  };
  for (const auto& c : cases) {
    const auto dataFile = dataFileOf(names);
    DeckView view("file:///DECK.DCK", "/", TextDocument(deck, 1));
    view.analyse(dataFile);
    view.replace(c.from, c.to, c.text);
    expectTheWholeText(view, dataFile, PositionEncoding::kUtf16, c.what);
  }
}

TEST(IncrementalAnalysisTest, EveryEditLeavesTheAnalysisOfTheWholeText) {
  const std::vector<std::string> tails = cardTails("\nDA");
  const std::vector<std::string> pieces = typedPieces();
  RandomPieces random(4051);
  std::size_t kept = 0;
  for (int round = 0; round < 40; ++round) {
    RandomTableAndDeck made = randomTableAndDeck(random, tails, round);
    // Every other table knows the tracked families' names, so that
    // their continuations decide many cards.
    if (round % 2 == 1) {
      for (const char* name :
           {"DA_1", "DA_2", "GRAPHS_1", "GRAPHS_2", "MANY SECT_1",
            "MANY SECT_2", "RADATA_1", "RADATA_2"}) {
        made.names.emplace_back(name);
      }
    }
    const auto dataFile = dataFileOf(made.names);
    const PositionEncoding encoding =
        round % 2 ? PositionEncoding::kUtf8 : PositionEncoding::kUtf16;
    DeckView view("file:///DECK.DCK", "/", TextDocument(made.deck, 1));
    view.analyse(dataFile);
    for (int edit = 0; edit < 40; ++edit) {
      // One to three changes, queued and analysed together.
      for (std::size_t n = 1 + random.below(3); n > 0; --n) {
        const std::size_t size = view.document().text().size();
        const std::size_t from = random.below(size + 1);
        const std::size_t kind = random.below(40);
        if (kind == 0) {
          view.edit().replaceAll(made.deck);
        } else if (kind == 1) {
          view.replace(from, from,
                       std::string(DeckLineReader::kMaxLineLength + 3, 'L'));
        } else {
          const std::size_t to =
              kind < 16
                  ? from +
                        random.below(std::min<std::size_t>(size - from, 30) + 1)
                  : from;
          view.replace(from, to,
                       kind % 3 == 0 ? std::string() : random.pick(pieces));
        }
      }
      const std::string what =
          "round " + std::to_string(round) + " edit " + std::to_string(edit);
      expectTheWholeText(view, dataFile, encoding, what);
      if (HasFatalFailure()) return;
      kept += view.analysis()->cards.size();
    }
  }
  // The decks hold cards enough for the script to reach them.
  EXPECT_GT(kept, 20000u);
}

}  // namespace
}  // namespace decktag::blackbox
