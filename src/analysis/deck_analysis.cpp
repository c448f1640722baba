#include "analysis/deck_analysis.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <utility>

#include "analysis/deck_window.h"
#include "classify/card_classifier.h"
#include "dictionary/card_dictionary.h"
#include "platform/error_numbers.h"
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
// `bytes` are the text's from the card's start on, at `offset`.
class CardBytes {
 public:
  CardBytes(std::string_view bytes, std::size_t offset, std::size_t length)
      : bytes_(bytes), offset_(offset), length_(length) {
    end_ = offset + length;
    if (std::memchr(bytes.data(), kNul, length) == nullptr) return;
    holdsNul_ = true;
    std::size_t at = 0;
    for (std::size_t seen = 0; seen < length; ++at) {
      if (bytes[at] != kNul) ++seen;
    }
    end_ = offset + at;
  }

  std::size_t end() const { return end_; }
  // The text offset of card column `column` (from 0; the line's length
  // for where its bytes end).
  std::size_t textOffsetOf(std::size_t column) const {
    if (!holdsNul_) return offset_ + column;
    if (column >= length_) return end_;
    std::size_t at = 0;
    for (std::size_t seen = 0;; ++at) {
      if (bytes_[at] == kNul) continue;
      if (seen == column) return offset_ + at;
      ++seen;
    }
  }

 private:
  std::string_view bytes_;
  std::size_t offset_;
  std::size_t length_;
  std::size_t end_;
  bool holdsNul_ = false;
};

// A deck text held whole in memory.
class WholeText {
 public:
  explicit WholeText(std::string_view text) : text_(text), lines_(text) {}

  std::unique_ptr<InputFile> file() const {
    return std::make_unique<TextInputFile>(text_);
  }
  std::string_view bytes(std::size_t from, std::size_t to) const {
    return text_.substr(from, to - from);
  }
  TextPosition positionOf(std::size_t offset) const {
    return lines_.positionOf(offset);
  }
  TextPosition positionOf(std::size_t offset, TextPosition near) const {
    return lines_.positionOf(offset, near);
  }
  void release(std::size_t /*offset*/) {}
  void noteEndMark(DeckOutline& outline) const {
    const std::size_t mark = text_.find(DeckLineReader::kEndOfFileMark);
    if (mark == std::string_view::npos) return;
    outline.endMarkOffset = mark;
    outline.endMark = lines_.positionOf(mark);
    outline.bytesAfterEndMark = text_.size() - mark - 1;
  }
  std::size_t editorLines() const { return lines_.count(); }

 private:
  std::string_view text_;
  EditorLines lines_;
};

// The reader's file: the window's blocks.
class WindowFile : public InputFile {
 public:
  explicit WindowFile(DeckWindow& window) : window_(window) {}
  PlatformResult<std::size_t> read(char* buffer, std::size_t size) override {
    return window_.read(buffer, size);
  }
  // The deck reader reads in order only.
  PlatformResult<std::size_t> readAt(std::uint64_t /*offset*/, char* /*buffer*/,
                                     std::size_t /*size*/) override {
    return PlatformError(error::kIllegalFunctionCall);
  }
  FileIdentity identity() const override { return {}; }
  PlatformError close() override { return PlatformError::none(); }

 private:
  DeckWindow& window_;
};

// A deck read from its file in blocks, kept only from the current card on.
class PiecewiseText {
 public:
  explicit PiecewiseText(InputFile& deck) : window_(deck) {}

  std::unique_ptr<InputFile> file() {
    return std::make_unique<WindowFile>(window_);
  }
  std::string_view bytes(std::size_t from, std::size_t to) const {
    return window_.bytes(from, to);
  }
  TextPosition positionOf(std::size_t offset) const {
    return window_.positionOf(offset);
  }
  TextPosition positionOf(std::size_t offset, TextPosition /*near*/) const {
    return window_.positionOf(offset);
  }
  void release(std::size_t offset) { window_.release(offset); }
  void noteEndMark(DeckOutline& outline) {
    window_.readRest();
    if (!window_.endMarkOffset()) return;
    outline.endMarkOffset = window_.endMarkOffset();
    outline.endMark = window_.endMark();
    outline.bytesAfterEndMark = window_.size() - *outline.endMarkOffset - 1;
  }

 private:
  DeckWindow window_;
};

bool isBlank(char c) { return c == ' '; }

// `bytes` are the text's from the card's start to where the reader
// stands, its line end read.
template <class Text>
void place(AnalysedCard& card, std::string_view bytes, const Text& text) {
  const CardBytes cardBytes(bytes, card.offset, card.line.size());
  card.endOffset = cardBytes.end();
  card.start = text.positionOf(card.offset);
  card.end = text.positionOf(card.endOffset, card.start);
  const DeckAnalyser::Columns keyword = DeckAnalyser::keywordColumns(card.line);
  card.keyword = {
      text.positionOf(cardBytes.textOffsetOf(keyword.first), card.start),
      text.positionOf(cardBytes.textOffsetOf(keyword.end), card.start)};
  card.lineFeeds.clear();
  const std::string_view inCard = bytes.substr(0, card.endOffset - card.offset);
  for (std::size_t at = inCard.find('\n'); at != std::string_view::npos;
       at = inCard.find('\n', at + 1)) {
    card.lineFeeds.push_back(text.positionOf(card.offset + at));
  }
}

// Goes through the deck card by card; `take` may move from the card.
template <class Text, class Take>
DeckOutline walk(const CardDictionary& dictionary, Text& text, Take take) {
  DeckOutline outline;
  DeckLineReader deck(text.file());
  CardClassifier classifier(dictionary);
  TrackerSetters setters;
  AnalysedCard card;
  std::uint64_t lineCounter = 0;
  std::uint64_t cardCounter = 0;
  for (;;) {
    const std::size_t lineStart = static_cast<std::size_t>(deck.offset());
    text.release(lineStart);
    Result<std::string_view> line = deck.readLine();
    if (!line.ok()) {
      outline.failure = DeckReadFailure{line.error(), lineCounter + 1,
                                        lineStart, text.positionOf(lineStart)};
      text.noteEndMark(outline);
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
      place(card,
            text.bytes(lineStart, static_cast<std::size_t>(deck.offset())),
            text);
      ++outline.cards;
      if (card.tagged()) ++outline.tagged;
      take(card);
    }
    // A read that fails here fails the next line's too.
    const Result<bool> atEnd = deck.atEnd();
    if (atEnd.ok() && atEnd.value()) {
      text.noteEndMark(outline);
      return outline;
    }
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
  WholeText text(deckText);
  return walk(dictionary_, text,
              [&](const AnalysedCard& card) { visit(card); });
}

DeckOutline DeckAnalyser::analyse(InputFile& deck,
                                  const CardVisitor& visit) const {
  PiecewiseText text(deck);
  return walk(dictionary_, text,
              [&](const AnalysedCard& card) { visit(card); });
}

DeckAnalysis DeckAnalyser::analyse(std::string_view deckText) const {
  WholeText text(deckText);
  DeckAnalysis analysis;
  // A card takes one editor line or more.
  analysis.cards.reserve(text.editorLines());
  analysis.outline = walk(dictionary_, text, [&](AnalysedCard& card) {
    analysis.cards.push_back(std::move(card));
  });
  return analysis;
}

}  // namespace decktag
