#include "analysis/card_line_search.h"

#include <algorithm>
#include <set>
#include <unordered_set>

#include "dictionary/card_dictionary.h"
#include "support/deck_line_reader.h"

namespace decktag {

namespace {

// What a start is followed by: nothing, or data as a card holds it; the
// byte 1 last, for starts whose every other continuation orders as a
// key's rest.
constexpr std::string_view kTails[] = {"", " 1", "\x01"};

// What fills the columns between a start and a test's text: blanks, as
// cards have them, or the smallest or the greatest byte, for starts that
// go on as a key does.
constexpr char kFills[] = {' ', '\x01', '\xFF'};

// How far past the start its shorter texts reach: beyond the last
// column a rule tests.
constexpr std::size_t kShortRest = 40;

// The first text after every text that begins with `text`, or nothing
// when there is none (`text` all bytes 255).
std::optional<std::string> pastEverythingBeginningWith(std::string text) {
  while (!text.empty() && static_cast<unsigned char>(text.back()) == 0xFF) {
    text.pop_back();
  }
  if (text.empty()) return std::nullopt;
  text.back() = static_cast<char>(static_cast<unsigned char>(text.back()) + 1);
  return text;
}

void addOnce(std::vector<std::string>& texts, std::string text) {
  if (std::find(texts.begin(), texts.end(), text) == texts.end()) {
    texts.push_back(std::move(text));
  }
}

// `text` placed at 1-based `column` of `start`, `fill` in between, or
// nothing when `start` already holds other bytes there.
std::optional<std::string> placed(const std::string& start, int column,
                                  std::string_view text, char fill) {
  const auto at = static_cast<std::size_t>(column - 1);
  std::string line = start;
  if (line.size() < at) line.resize(at, fill);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (at + i < line.size()) {
      if (line[at + i] != text[i]) return std::nullopt;
    } else {
      line += text[i];
    }
  }
  return line;
}

bool decidedAs(const ExampleCard& card, const VariantRule& rule,
               const VariantBranch& branch) {
  return card.trace.decision.rule == &rule &&
         card.trace.decision.branch == &branch;
}

}  // namespace

CardLineSearch::CardLineSearch(const CardDictionary& dictionary)
    : dictionary_(dictionary), classifier_(dictionary) {}

const std::vector<std::string>& CardLineSearch::startsOf(
    std::string_view start) {
  // A check asks for the starts of one key several times in a row.
  if (lastStarts_ && lastStarts_->first == start) return lastStarts_->second;
  std::vector<std::string> starts;
  std::unordered_set<std::string> seen;
  auto add = [&](std::string text) {
    if (seen.insert(text).second) starts.push_back(std::move(text));
  };
  add(std::string(start));
  for (int index = 1; index <= dictionary_.count(); ++index) {
    const std::string_view key = dictionary_.key(index);
    if (key.size() <= start.size() || key.substr(0, start.size()) != start) {
      continue;
    }
    add(std::string(key));
    if (std::optional<std::string> past =
            pastEverythingBeginningWith(std::string(key))) {
      if (past->substr(0, start.size()) == start) add(*past);
    }
  }
  // The texts past everything that begins with a shorter part of a key
  // lie in the same orders as longer ones, but leave the columns after
  // them free for the tests of the rules. Only the first kShortRest
  // bytes past the start are cut, so texts that agree in those give the
  // same shorter texts: nested keys (A, AA, AAA, ...) share all of them.
  const std::size_t firstShort = starts.size();
  std::set<std::string> headsCut;
  for (std::size_t i = 1; i < firstShort; ++i) {
    const std::size_t end =
        std::min(starts[i].size(), start.size() + kShortRest);
    const std::string head = starts[i].substr(0, end);
    if (!headsCut.insert(head).second) continue;
    for (std::size_t cut = start.size() + 1; cut < end; ++cut) {
      if (auto past = pastEverythingBeginningWith(head.substr(0, cut))) {
        if (past->substr(0, start.size()) == start) add(*past);
      }
    }
  }
  lastStarts_.emplace(std::string(start), std::move(starts));
  return lastStarts_->second;
}

const ExampleCard* CardLineSearch::cardOf(const std::string& before,
                                          const std::string& line) {
  CardsAfter& after = cards_[before];
  auto known = after.find(line);
  if (known != after.end()) return known->second ? &*known->second : nullptr;
  std::optional<ExampleCard> card;
  if (readsAsCardAfter(before, line)) {
    card = ExampleCard::classify(classifier_, before, line);
  }
  const std::size_t size = sizeof(ExampleCard) +
                           2 * (before.size() + line.size()) +
                           (card ? card->trace.hits.size() * sizeof(int) : 0);
  // Bounded, so that no table makes the search hold more than this: a
  // line classified again gives the same card.
  if (cardBytes_ + size > kCardBytes) {
    for (auto& [text, cards] : cards_) cards.clear();
    cardBytes_ = 0;
  }
  cardBytes_ += size;
  const std::optional<ExampleCard>& kept =
      after.emplace(line, std::move(card)).first->second;
  return kept ? &*kept : nullptr;
}

std::vector<ExampleCard> CardLineSearch::beginningWith(std::string_view start) {
  std::vector<ExampleCard> cards;
  for (const std::string& begin : startsOf(start)) {
    for (std::string_view tail : kTails) {
      std::string line = begin + std::string(tail);
      if (const ExampleCard* card = cardOf("", line)) cards.push_back(*card);
    }
  }
  return cards;
}

std::vector<std::string> CardLineSearch::linesFor(const std::string& start,
                                                  const LineTest& test,
                                                  char fill) {
  std::vector<std::string> bodies;
  switch (test.kind) {
    case LineTest::Kind::kWholeLine:
      if (test.words[0].substr(0, start.size()) == start) {
        bodies.emplace_back(test.words[0]);
      }
      return bodies;
    case LineTest::Kind::kColumns:
      if (auto line = placed(start, test.column, test.words[0], fill)) {
        bodies.push_back(*line);
      }
      break;
    case LineTest::Kind::kContainsAny:
      for (std::string_view word : test.words) {
        if (word.empty()) continue;
        if (auto line = placed(start, 11, word, fill)) bodies.push_back(*line);
        bodies.push_back(start + std::string(word));
      }
      break;
    case LineTest::Kind::kUnused:
    case LineTest::Kind::kFollowsTracked:
    case LineTest::Kind::kOtherwise:
      bodies.push_back(start);
      break;
  }
  std::vector<std::string> lines;
  for (const std::string& body : bodies) {
    for (std::string_view tail : kTails) {
      addOnce(lines, body + std::string(tail));
    }
  }
  return lines;
}

std::optional<ExampleCard> CardLineSearch::decidedBy(
    const VariantRule& rule, const VariantBranch& branch) {
  // A continuation is tried as the first card, whose card counter 1
  // follows the trackers' start at 0; any other test also after a card
  // that moves no tracker.
  std::vector<std::string> befores{""};
  if (branch.test.kind != LineTest::Kind::kFollowsTracked &&
      rule.tracker != Tracker::kNone) {
    befores.emplace_back(kCardBefore);
  }
  // Blanks between a start and the test's text first, as cards have them.
  const std::vector<std::string>& starts = startsOf(rule.keyword);
  for (char fill : kFills) {
    for (const std::string& start : starts) {
      for (const std::string& line : linesFor(start, branch.test, fill)) {
        for (const std::string& before : befores) {
          const ExampleCard* card = cardOf(before, line);
          if (card && decidedAs(*card, rule, branch)) return *card;
        }
      }
    }
  }
  return std::nullopt;
}

std::optional<ExampleCard> CardLineSearch::taggedWith(int index) {
  const CardOutcome tagged = CardOutcome::tagged(index);
  for (ExampleCard& card : beginningWith(dictionary_.key(index))) {
    if (card.outcome == tagged) return std::move(card);
  }
  // A rule tags a card with the first name equal to the one it assigns.
  const std::string_view name = dictionary_.name(index);
  for (int earlier = 1; earlier < index; ++earlier) {
    if (dictionary_.name(earlier) == name) return std::nullopt;
  }
  auto byRule = [&](const VariantRule& rule) -> std::optional<ExampleCard> {
    for (int b = 0; b < branchCount(rule); ++b) {
      if (rule.branches[b].assigned != name) continue;
      if (auto card = decidedBy(rule, rule.branches[b])) return card;
    }
    return std::nullopt;
  };
  if (auto card = byRule(kNoHitFallback)) return card;
  for (const VariantRule& rule : kSeveralHitsRules) {
    if (auto card = byRule(rule)) return card;
  }
  return std::nullopt;
}

}  // namespace decktag
