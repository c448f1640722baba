#include "lsp/keyword_fixes.h"

#include <algorithm>
#include <set>

#include "dictionary/card_dictionary.h"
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

// The text that puts `key` in place of the card's columns up to the end
// of its keyword, `replaced` of them, without moving the data columns:
// a shorter key is filled up with blanks, a longer one takes the blanks
// after the keyword as far as there are any.
struct Replacement {
  std::size_t end;
  std::string text;
};

Replacement replacementFor(std::string_view line, std::size_t replaced,
                           const std::string& key) {
  std::string text = key;
  std::size_t end = replaced;
  while (end < line.size() && end < key.size() && line[end] == ' ') ++end;
  if (text.size() < end) text.append(end - text.size(), ' ');
  return Replacement{end, std::move(text)};
}

std::vector<CodeAction> fixesFor(const DeckView& deck, const AnalysedCard& card,
                                 const ProtocolRanges& ranges) {
  std::vector<CodeAction> actions;
  const CardDictionary& dictionary = *deck.dataFile()->dictionary;
  const std::string_view line = deck.document().line(card.start.line);
  // The keyword's columns lie on its line; clamped all the same, so
  // that no text can take a fix past the line's end.
  const std::size_t end = std::min(card.keyword.end.column, line.size());
  const std::size_t first = std::min(card.keyword.start.column, end);
  const std::string_view keyword = line.substr(first, end - first);
  const Diagnostic diagnostic =
      deck_diagnostics::untagged(dictionary, card, ranges);
  bool preferred = true;
  for (const std::string& key :
       keyword_fixes::nearestKeys(dictionary, keyword)) {
    Replacement replacement = replacementFor(line, end, key);
    // An indented keyword that is a key is fixed by moving it to column
    // 1; a replacement that changes nothing is none.
    if (line.substr(0, replacement.end) == replacement.text) continue;
    const ClientRange range =
        ranges.range(TextPosition{card.start.line, 0},
                     TextPosition{card.start.line, replacement.end});
    actions.push_back(CodeAction{
        "Replace \"" + std::string(line.substr(0, end)) + "\" by \"" + key +
            "\"",
        diagnostic, preferred, TextEdit{range, std::move(replacement.text)}});
    preferred = false;
  }
  return actions;
}

}  // namespace

std::vector<std::string> keyword_fixes::nearestKeys(
    const CardDictionary& dictionary, std::string_view keyword) {
  struct Candidate {
    std::size_t distance;
    int index;
    std::string key;
  };
  std::vector<Candidate> candidates;
  std::set<std::string_view> seen;
  for (int index = 1; index <= dictionary.count(); ++index) {
    const std::string_view key = dictionary.key(index);
    if (key.empty() || !seen.insert(key).second) continue;
    candidates.push_back({editDistance(keyword, key), index, std::string(key)});
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) {
                     return a.distance < b.distance;
                   });
  std::vector<std::string> keys;
  for (const Candidate& candidate : candidates) {
    if (keys.size() == kMaxFixes) break;
    keys.push_back(candidate.key);
  }
  return keys;
}

std::vector<CodeAction> keyword_fixes::forLines(const DeckView& deck,
                                                std::size_t first,
                                                std::size_t last,
                                                PositionEncoding encoding) {
  std::vector<CodeAction> actions;
  if (!deck.analysis()) return actions;
  const ProtocolRanges ranges(deck.document(), encoding);
  for (const AnalysedCard& card : deck.analysis()->cards) {
    if (card.start.line > last) break;
    if (card.end.line < first) continue;
    if (card.outcome.kind != CardOutcome::Kind::kNoMatch) continue;
    for (CodeAction& action : fixesFor(deck, card, ranges)) {
      actions.push_back(std::move(action));
    }
  }
  return actions;
}

}  // namespace decktag
