#include "lsp/keyword_fixes.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "analysis/card_explanation.h"
#include "classify/variant_rule.h"
#include "dictionary/card_dictionary.h"
#include "lsp/card_edit.h"
#include "lsp/card_trial.h"
#include "lsp/deck_diagnostics.h"
#include "lsp/deck_view.h"
#include "lsp/protocol_ranges.h"

namespace decktag {

namespace {

// Keywords and keys are short; longer text is compared by its start.
constexpr std::size_t kComparedBytes = 64;

std::size_t editDistance(std::string_view a, std::string_view b) {
  a = a.substr(0, kComparedBytes);
  b = b.substr(0, kComparedBytes);
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1,
                         diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::string_view withoutBlanksAround(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

// A fix before it is tried: the edit of the card's first editor line,
// what it does, whether it keeps the card's keyword, and how many bytes
// of the card it changes.
struct Candidate {
  CardEdit edit;
  std::string what;
  bool keepsKeyword;
  std::size_t cost;
};

bool isBetter(const Candidate& a, const Candidate& b) {
  if (a.keepsKeyword != b.keepsKeyword) return a.keepsKeyword;
  return a.cost < b.cost;
}

// The words in the columns the card's rule tests, in the rule's order.
// Only a card with several hits has such a rule: the no-hit fallback
// settles no card type.
void addColumnWords(const AnalysedCard& card, std::string_view line,
                    std::vector<Candidate>& candidates) {
  const VariantRule* rule = card.trace.decision.rule;
  if (rule == nullptr || rule->keyword.empty()) return;
  for (int b = 0; b < branchCount(*rule); ++b) {
    const VariantBranch& branch = rule->branches[b];
    if (branch.test.kind != LineTest::Kind::kColumns) continue;
    const std::string_view word = branch.test.words[0];
    CardEdit edit = card_edit::wordWritten(line, branch.test.column, word);
    const std::string_view replaced =
        line.substr(edit.first, edit.end - edit.first);
    if (replaced == edit.text) continue;
    candidates.push_back(
        {std::move(edit), "Put " + card_explanation::testText(*rule, branch),
         true, editDistance(withoutBlanksAround(replaced), word)});
  }
}

// Every key of the data file once, in the table's order, in place of
// the card's keyword; the keyword's own key only where it moves an
// indented keyword to column 1.
void addKeys(const CardDictionary& dictionary, const AnalysedCard& card,
             std::string_view line, std::vector<Candidate>& candidates) {
  // The keyword's columns lie on its line; clamped all the same, so
  // that no text can take a fix past the line's end.
  const std::size_t end = std::min(card.keyword.end.column, line.size());
  const std::size_t first = std::min(card.keyword.start.column, end);
  const std::string_view keyword = line.substr(first, end - first);
  std::set<std::string_view> seen;
  for (int index = 1; index <= dictionary.count(); ++index) {
    const std::string_view key = dictionary.key(index);
    if (key.empty() || !seen.insert(key).second) continue;
    CardEdit edit = card_edit::keywordReplaced(line, end, key);
    if (line.substr(0, edit.end) == edit.text) continue;
    candidates.push_back({std::move(edit),
                          "Replace \"" + std::string(line.substr(0, end)) +
                              "\" by \"" + std::string(key) + "\"",
                          false, editDistance(keyword, key)});
  }
}

std::vector<CodeAction> fixesFor(const DeckView& deck, const AnalysedCard& card,
                                 const DeckPlace& place, CardTrial& trial,
                                 const ProtocolRanges& ranges) {
  const CardDictionary& dictionary = *deck.dataFile()->dictionary;
  const std::string_view line = deck.bytes().line(card.start.line);
  std::vector<Candidate> candidates;
  addColumnWords(card, line, candidates);
  addKeys(dictionary, card, line, candidates);
  std::stable_sort(candidates.begin(), candidates.end(), isBetter);
  std::vector<CodeAction> actions;
  const Diagnostic diagnostic =
      deck_diagnostics::untagged(dictionary, card, ranges);
  for (Candidate& candidate : candidates) {
    if (actions.size() == keyword_fixes::kMaxFixes) break;
    const std::optional<std::string> edited =
        card_edit::editedCardLine(card.line, line, candidate.edit);
    if (!edited) continue;
    const std::optional<TrialResult> result = trial.classify(*edited, place);
    if (!result || !result->tagged()) continue;
    const ClientRange range =
        ranges.range(TextPosition{card.start.line, candidate.edit.first},
                     TextPosition{card.start.line, candidate.edit.end});
    actions.push_back(
        CodeAction{ranges.text(candidate.what + ": " +
                               card_explanation::tagText(
                                   dictionary, result->outcome.cardIndex)),
                   diagnostic, actions.empty(),
                   TextEdit{range, ranges.text(candidate.edit.text)}});
  }
  return actions;
}

}  // namespace

std::vector<CodeAction> keyword_fixes::forLines(const DeckView& deck,
                                                std::size_t first,
                                                std::size_t last,
                                                PositionEncoding encoding) {
  std::vector<CodeAction> actions;
  if (!deck.analysis()) return actions;
  const ProtocolRanges ranges(deck.document(), deck.columns(encoding));
  CardTrial trial(*deck.dataFile()->dictionary);
  DeckPlace place;
  for (const AnalysedCard& card : deck.analysis()->cards) {
    if (card.start.line > last) break;
    if (card.end.line >= first && !card.tagged()) {
      for (CodeAction& action : fixesFor(deck, card, place, trial, ranges)) {
        actions.push_back(std::move(action));
      }
    }
    place.passOver(card);
  }
  return actions;
}

}  // namespace decktag
