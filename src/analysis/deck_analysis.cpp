#include "analysis/deck_analysis.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <utility>

#include "classify/card_classifier.h"
#include "dictionary/card_dictionary.h"
#include "platform/file_system.h"
#include "support/deck_line_reader.h"
#include "support/text_input_file.h"

namespace decktag {

namespace {

constexpr char kNul = '\0';

// The family of the card that last set each continuation tracker, so
// that a continuation can be told as "DA after MANY SECT".
class TrackerSetters {
 public:
  std::string_view of(const CardTrace& trace) const {
    const VariantRule* rule = trace.decision.rule;
    return rule == nullptr ? std::string_view() : families_[index(*rule)];
  }
  void note(const CardTrace& trace) {
    const VariantRules::Decision& decision = trace.decision;
    if (decision.branch != nullptr &&
        decision.branch->onTracker == kSetTracker) {
      families_[index(*decision.rule)] = decision.rule->family;
    }
  }

 private:
  static std::size_t index(const VariantRule& rule) {
    return static_cast<std::size_t>(rule.tracker);
  }
  std::array<std::string_view, 4> families_{};
};

// Where the bytes of a card line stand in the text: the line dropped the
// NULs, the text still holds them. The card's bytes run from its start,
// NULs before its first byte included, to just after its last byte.
class CardBytes {
 public:
  CardBytes(std::string_view text, std::size_t offset, std::size_t length)
      : text_(text), offset_(offset), length_(length) {
    end_ = offset + length;
    if (std::memchr(text.data() + offset, kNul, length) == nullptr) return;
    holdsNul_ = true;
    std::size_t at = offset;
    for (std::size_t seen = 0; seen < length; ++at) {
      if (text[at] != kNul) ++seen;
    }
    end_ = at;
  }

  std::size_t end() const { return end_; }
  // The text offset of card column `column` (from 0; the line's length
  // for where its bytes end).
  std::size_t textOffsetOf(std::size_t column) const {
    if (!holdsNul_) return offset_ + column;
    if (column >= length_) return end_;
    std::size_t at = offset_;
    for (std::size_t seen = 0;; ++at) {
      if (text_[at] == kNul) continue;
      if (seen == column) return at;
      ++seen;
    }
  }

 private:
  std::string_view text_;
  std::size_t offset_;
  std::size_t length_;
  std::size_t end_;
  bool holdsNul_ = false;
};

bool isBlank(char c) { return c == ' '; }

void place(AnalysedCard& card, std::string_view text,
           const EditorLines& lines) {
  const CardBytes bytes(text, card.offset, card.line.size());
  card.endOffset = bytes.end();
  card.start = lines.positionOf(card.offset);
  card.end = lines.positionOf(card.endOffset, card.start);
  const DeckAnalyser::Columns keyword = DeckAnalyser::keywordColumns(card.line);
  card.keyword = {
      lines.positionOf(bytes.textOffsetOf(keyword.first), card.start),
      lines.positionOf(bytes.textOffsetOf(keyword.end), card.start)};
  card.lineFeeds.clear();
  const char* const begin = text.data();
  const char* at = begin + card.offset;
  const char* const end = begin + card.endOffset;
  while (const void* found =
             std::memchr(at, '\n', static_cast<std::size_t>(end - at))) {
    at = static_cast<const char*>(found);
    card.lineFeeds.push_back(
        lines.positionOf(static_cast<std::size_t>(at - begin)));
    ++at;
  }
}

void noteEndMark(std::string_view text, const EditorLines& lines,
                 DeckOutline& outline) {
  const std::size_t mark = text.find(DeckLineReader::kEndOfFileMark);
  if (mark == std::string_view::npos) return;
  outline.endMarkOffset = mark;
  outline.endMark = lines.positionOf(mark);
  outline.bytesAfterEndMark = text.size() - mark - 1;
}

// Goes through the deck card by card; `take` may move from the card.
template <class Take>
DeckOutline walk(const CardDictionary& dictionary, std::string_view deckText,
                 const EditorLines& lines, Take take) {
  DeckOutline outline;
  noteEndMark(deckText, lines, outline);
  DeckLineReader deck(std::make_unique<TextInputFile>(deckText));
  CardClassifier classifier(dictionary);
  TrackerSetters setters;
  AnalysedCard card;
  std::uint64_t lineCounter = 0;
  std::uint64_t cardCounter = 0;
  for (;;) {
    const std::size_t lineStart = static_cast<std::size_t>(deck.offset());
    Result<std::string_view> line = deck.readLine();
    if (!line.ok()) {
      outline.failure = DeckReadFailure{line.error(), lineCounter + 1,
                                        lineStart, lines.positionOf(lineStart)};
      return outline;
    }
    const CountedLine counted = countedAs(line.value());
    if (counted != CountedLine::kSkipped) {
      // Counted as decktag counts it.
      if (counted == CountedLine::kCard) ++cardCounter;
      ++lineCounter;
      card.lineNumber = lineCounter;
      card.cardCounter = cardCounter;
      card.line.assign(line.value());
      card.offset = lineStart;
      card.trace = CardTrace();
      card.outcome = classifier.classify(card.line, cardCounter, card.trace);
      card.trackedFamily = setters.of(card.trace);
      setters.note(card.trace);
      place(card, deckText, lines);
      ++outline.cards;
      if (card.tagged()) ++outline.tagged;
      take(card);
    }
    // The text is in memory: the end test cannot fail.
    if (deck.atEnd().value()) return outline;
  }
}

}  // namespace

DeckAnalyser::Columns DeckAnalyser::keywordColumns(std::string_view cardLine) {
  const std::string_view line =
      cardLine.substr(0, std::min(cardLine.find('\r'), cardLine.find('\n')));
  const std::size_t fieldEnd = std::min(line.size(), kKeywordField);
  std::size_t first = 0;
  while (first < fieldEnd && isBlank(line[first])) ++first;
  std::size_t end = fieldEnd;
  if (first < fieldEnd) {
    while (isBlank(line[end - 1])) --end;
    if (end < kKeywordField) return {first, end};
  } else {
    while (first < line.size() && isBlank(line[first])) ++first;
    if (first == line.size()) return {0, 0};
    end = first;
  }
  while (end < line.size() && !isBlank(line[end])) ++end;
  return {first, end};
}

DeckOutline DeckAnalyser::analyse(std::string_view deckText,
                                  const CardVisitor& visit) const {
  return walk(dictionary_, deckText, EditorLines(deckText),
              [&](const AnalysedCard& card) { visit(card); });
}

DeckAnalysis DeckAnalyser::analyse(std::string_view deckText) const {
  const EditorLines lines(deckText);
  DeckAnalysis analysis;
  // A card takes one editor line or more.
  analysis.cards.reserve(lines.count());
  analysis.outline = walk(
      dictionary_, deckText, lines,
      [&](AnalysedCard& card) { analysis.cards.push_back(std::move(card)); });
  return analysis;
}

}  // namespace decktag
