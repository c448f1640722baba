/*
 * Offers keywords or rule words for the cursor's place in a card, and tells the tag each would
 * bring by trying it. `at` first finds how the editor line stands in the deck: its card line, if
 * decktag reads one, and the place reached by the cards above. The cursor's byte column then
 * chooses between keywords and words. Either way a candidate becomes an edit, the edit is applied
 * to the card line, and the result is classified at that place. The edit's byte columns are turned
 * into the client's range at the end.
 */
#include "lsp/keyword_completion.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "analysis/card_explanation.h"
#include "analysis/deck_analysis.h"
#include "classify/variant_rule.h"
#include "dictionary/card_dictionary.h"
#include "lsp/card_edit.h"
#include "lsp/card_trial.h"
#include "lsp/deck_view.h"
#include "lsp/protocol_ranges.h"
#include "platform/error_numbers.h"

namespace decktag {

namespace {

constexpr std::size_t kField = DeckAnalyser::kKeywordField;

bool holdsNoBlank(std::string_view text) {
  return text.find_first_of(" \t") == std::string_view::npos;
}

// What decktag makes of the editor line being completed: the card line
// it reads there and the place that card stands at, or nothing for a
// line it never reads (from the end-of-file mark on, or from where its
// run stops). `continuesACard` for a line inside a card begun above.
struct Standing {
  bool continuesACard = false;
  std::optional<std::string> cardLine;
  // Built up from the cards above the line, because the same card line can get another tag further
  // down: in a deck of the test names, DA is DA_2 as the first card and DA_1 after a CLVRT card.
  DeckPlace place;
};

bool beyondTheRun(const DeckOutline& outline, std::size_t line) {
  // The line that holds the mark or the failure counts as beyond the run itself.
  if (outline.endMarkOffset && line >= outline.endMark.line) return true;
  // A deck with no line to read stops the run only until one is typed.
  return outline.failure &&
         outline.failure->error.number() != error::kInputPastEndOfFile &&
         line >= outline.failure->position.line;
}

Standing standingOf(const DeckAnalysis& analysis, std::string_view editorLine,
                    std::size_t line) {
  Standing standing;
  for (const AnalysedCard& card : analysis.cards) {
    // Tested before the card's end, since a card that starts on this line also ends on it or below
    // and would otherwise pass for a continued one.
    if (card.start.line == line) {
      standing.cardLine = card.line;
      return standing;
    }
    // The cards come in deck order, so from here on they all start below the line and must not be
    // passed over into `place`.
    if (card.start.line > line) break;
    if (card.end.line >= line) {
      standing.continuesACard = true;
      return standing;
    }
    standing.place.passOver(card);
  }
  // A line that is no card is blank to decktag, its NULs dropped.
  if (!beyondTheRun(analysis.outline, line)) {
    std::string blank(editorLine);
    std::erase(blank, '\0');
    standing.cardLine = std::move(blank);
  }
  return standing;
}

// The tag the card gets with `edit` made, as its trial found it.
std::optional<TrialResult> tried(const CardEdit& edit,
                                 std::string_view editorLine,
                                 Standing& standing, CardTrial& trial) {
  // Nothing comes back when decktag reads no card at this line, or when the edit cannot be carried
  // over to the card line.
  if (!standing.cardLine) return std::nullopt;
  const std::optional<std::string> edited =
      card_edit::editedCardLine(*standing.cardLine, editorLine, edit);
  if (!edited) return std::nullopt;
  return trial.classify(*edited, standing.place);
}

// Each key once, in the table's order, with its names.
std::vector<std::pair<std::string, std::string>> keysWithNames(
    const CardDictionary& dictionary) {
  std::vector<std::pair<std::string, std::string>> keys;
  std::map<std::string, std::size_t> placeOf;
  // Card indexes count from 1. BRDG_1 and BRDG_2 share the key BRDG and end as one entry, "BRDG_1,
  // BRDG_2".
  for (int index = 1; index <= dictionary.count(); ++index) {
    const std::string key(dictionary.key(index));
    if (key.empty()) continue;
    // `keys.size()` is the place a new key is about to take, as it is appended just below. For a
    // key already known nothing is inserted, and `entry` leads to its earlier place.
    auto [entry, added] = placeOf.try_emplace(key, keys.size());
    if (added) {
      keys.emplace_back(key, "");
    } else {
      keys[entry->second].second += ", ";
    }
    keys[entry->second].second += dictionary.name(index);
  }
  return keys;
}

std::vector<CompletionItem> keywordItems(const CardDictionary& dictionary,
                                         std::string_view line,
                                         std::size_t lineNumber,
                                         Standing& standing,
                                         const ProtocolRanges& ranges) {
  std::vector<CompletionItem> items;
  CardTrial trial(dictionary);
  for (auto& [key, names] : keysWithNames(dictionary)) {
    CardEdit edit = card_edit::keywordFieldFilled(line, key);
    const std::optional<TrialResult> result =
        tried(edit, line, standing, trial);
    // The detail starts as the card names of the key. A tagged trial replaces them with the tag;
    // an untagged one marks them as such; where decktag reads no card line they stand alone.
    std::string detail = std::move(names);
    if (result && result->tagged()) {
      detail = card_explanation::tagText(dictionary, result->outcome.cardIndex);
    } else if (standing.cardLine) {
      detail += " (untagged as the line stands)";
    }
    const ClientRange range = ranges.range(TextPosition{lineNumber, edit.first},
                                           TextPosition{lineNumber, edit.end});
    items.push_back(CompletionItem{ranges.text(key),
                                   CompletionItemKind::kKeyword,
                                   ranges.text(std::move(detail)),
                                   TextEdit{range, ranges.text(edit.text)}});
  }
  return items;
}

// The column tests of the rules, each column and word once.
std::vector<const LineTest*> columnTests() {
  std::vector<const LineTest*> tests;
  // Rules may share a test, so a column and its first word are remembered together to offer the
  // word once.
  std::set<std::pair<int, std::string_view>> seen;
  auto add = [&](const VariantRule& rule) {
    for (int b = 0; b < branchCount(rule); ++b) {
      const LineTest& test = rule.branches[b].test;
      // The kind is checked first, so that tests of other kinds never enter `seen`.
      if (test.kind == LineTest::Kind::kColumns &&
          seen.insert({test.column, test.words[0]}).second) {
        tests.push_back(&test);
      }
    }
  };
  // The order of these calls is the order of the word items: the fallback's words come first.
  add(kNoHitFallback);
  for (const VariantRule& rule : kSeveralHitsRules) add(rule);
  return tests;
}

// The test settled the card: its branch assigned the tag.
bool settledBy(const LineTest& test, const TrialResult& result) {
  // Compared by column and word, not by address: `columnTests` keeps one of several equal tests,
  // and the branch that decided may hold another. A null branch means that no branch decided.
  const VariantBranch* branch = result.trace.decision.branch;
  return branch != nullptr && branch->test.kind == LineTest::Kind::kColumns &&
         branch->test.column == test.column &&
         branch->test.words[0] == test.words[0];
}

std::vector<CompletionItem> wordItems(const CardDictionary& dictionary,
                                      std::string_view line,
                                      std::size_t lineNumber,
                                      std::size_t column, Standing& standing,
                                      const ProtocolRanges& ranges) {
  std::vector<CompletionItem> items;
  CardTrial trial(dictionary);
  for (const LineTest* test : columnTests()) {
    // Rule columns count from 1, byte offsets from 0. LEFT in column 11 has `first` 10, so offsets
    // 10 to 14 offer it and 15 does not. The bounds are checked before the blank test, which keeps
    // `column - first` from wrapping below zero.
    const auto first = static_cast<std::size_t>(test->column - 1);
    const std::string_view word = test->words[0];
    // Within the word's columns, typed from their start.
    if (column < first || column > first + word.size() ||
        !holdsNoBlank(line.substr(first, column - first))) {
      continue;
    }
    CardEdit edit = card_edit::wordWritten(line, test->column, word, column);
    const std::optional<TrialResult> result =
        tried(edit, line, standing, trial);
    // Unlike a keyword, a word is left out when the card stays untagged, or when another test
    // settled the tag and the word made no difference.
    if (!result || !result->tagged() || !settledBy(*test, *result)) continue;
    const ClientRange range = ranges.range(TextPosition{lineNumber, edit.first},
                                           TextPosition{lineNumber, edit.end});
    items.push_back(CompletionItem{std::string(word),
                                   CompletionItemKind::kValue,
                                   ranges.text(card_explanation::tagText(
                                       dictionary, result->outcome.cardIndex)),
                                   TextEdit{range, ranges.text(edit.text)}});
  }
  return items;
}

}  // namespace

std::vector<CompletionItem> keyword_completion::at(const DeckView& deck,
                                                   ClientPosition position,
                                                   PositionEncoding encoding) {
  // The columns of the deck's file, which decktag reads.
  const TextDocument& bytes = deck.bytes();
  // The client may name a line the deck does not have, so the line is checked before it is read.
  if (!deck.analysis() || position.line >= bytes.lineCount()) return {};
  const CardDictionary& dictionary = *deck.dataFile()->dictionary;
  const std::string_view line = bytes.line(position.line);
  const ProtocolRanges ranges(deck.document(), deck.columns(encoding));
  const std::size_t column = ranges.byteColumn(position);
  Standing standing = standingOf(*deck.analysis(), line, position.line);
  // Must come before the choice below: a continued line has neither a keyword field nor rule
  // columns of its own.
  if (standing.continuesACard) return {};
  // The end of the field counts as inside it while no blank has been typed. At offset 10, an
  // unbroken keyword still completes as a keyword, while "BRDG" and six blanks go on to the words.
  if (column <= kField && holdsNoBlank(line.substr(0, column))) {
    return keywordItems(dictionary, line, position.line, standing, ranges);
  }
  return wordItems(dictionary, line, position.line, column, standing, ranges);
}

}  // namespace decktag
