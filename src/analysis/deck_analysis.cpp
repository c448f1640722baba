#include "analysis/deck_analysis.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <utility>

#include "analysis/deck_window.h"
#include "analysis/kept_cards.h"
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
  TrackerSetters() = default;
  explicit TrackerSetters(const std::array<std::string_view, 4>& families)
      : families_(families) {}

  const std::array<std::string_view, 4>& families() const { return families_; }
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

// The editor's lines of a text from a line start on, found as far as
// they are asked for: a text analysed again from one of its cards on
// needs the lines of the cards it reads again, not of the whole text.
class LinesFrom {
 public:
  LinesFrom(std::string_view text, std::size_t offset, std::size_t line)
      : text_(text), starts_{offset}, firstLine_(line), known_(offset) {}

  TextPosition positionOf(std::size_t offset) {
    findUpTo(offset);
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
    const auto line = static_cast<std::size_t>(after - starts_.begin()) - 1;
    return {firstLine_ + line, offset - starts_[line]};
  }

 private:
  // A line starts after a line feed, and after a carriage return that
  // no line feed follows.
  bool startsLine(std::size_t at) const {
    const char before = text_[at - 1];
    return before == '\n' ||
           (before == '\r' && (at == text_.size() || text_[at] != '\n'));
  }
  // Every line start up to `offset` known.
  void findUpTo(std::size_t offset) {
    for (; known_ < offset; ++known_) {
      if (startsLine(known_ + 1)) starts_.push_back(known_ + 1);
    }
  }

  std::string_view text_;
  std::vector<std::size_t> starts_;
  std::size_t firstLine_;
  // The line starts up to here are in starts_.
  std::size_t known_;
};

// A deck text held whole in memory, read again from the start of one
// of its lines, `offset`, on editor line `line`.
class ResumedText {
 public:
  ResumedText(std::string_view text, std::size_t offset, std::size_t line)
      : text_(text), offset_(offset), lines_(text, offset, line) {}

  std::unique_ptr<InputFile> file() const {
    return std::make_unique<TextInputFile>(text_.substr(offset_));
  }
  std::string_view bytes(std::size_t from, std::size_t to) const {
    return text_.substr(from, to - from);
  }
  TextPosition positionOf(std::size_t offset) {
    return lines_.positionOf(offset);
  }
  TextPosition positionOf(std::size_t offset, TextPosition /*near*/) {
    return lines_.positionOf(offset);
  }
  void release(std::size_t /*offset*/) {}
  // No mark stands before the offset: the cards before it were read.
  void noteEndMark(DeckOutline& outline) {
    const std::size_t mark =
        text_.find(DeckLineReader::kEndOfFileMark, offset_);
    if (mark == std::string_view::npos) return;
    outline.endMarkOffset = mark;
    outline.endMark = lines_.positionOf(mark);
    outline.bytesAfterEndMark = text_.size() - mark - 1;
  }

 private:
  std::string_view text_;
  std::size_t offset_;
  LinesFrom lines_;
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
void place(AnalysedCard& card, std::string_view bytes, Text& text) {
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

// Where a walk through a deck starts: at its start, or at the start of
// a card line with the counters and the continuation the cards before
// it left.
struct WalkStart {
  std::size_t offset = 0;
  std::uint64_t lineCounter = 0;
  std::uint64_t cardCounter = 0;
  CardContinuation continuation;
  // The deck's first line end, which came before the start: '\0' for a
  // walk from the deck's start, which finds it.
  char firstLineEnd = '\0';
};

// The counters and the continuation at the start of a line, before it
// is read.
struct LineStart {
  std::size_t offset;
  std::uint64_t lineCounter;
  std::uint64_t cardCounter;
  const CardContinuation& continuation;
};

// Goes through the deck card by card; `take` may move from the card.
// `stop` is asked at the start of every line whether the walk ends
// there; the outline is then the walk's up to that line.
template <class Text, class Take, class Stop>
DeckOutline walk(const CardDictionary& dictionary, Text& text,
                 const WalkStart& start, Take take, Stop stop) {
  DeckOutline outline;
  DeckLineReader deck(text.file());
  if (start.firstLineEnd != '\0') deck.continueAfterLineEnd(start.firstLineEnd);
  CardClassifier classifier(dictionary);
  classifier.resume(start.continuation.trackers);
  TrackerSetters setters(start.continuation.families);
  CardContinuation continuation = start.continuation;
  AnalysedCard card;
  std::uint64_t lineCounter = start.lineCounter;
  std::uint64_t cardCounter = start.cardCounter;
  for (;;) {
    const std::size_t lineStart =
        start.offset + static_cast<std::size_t>(deck.offset());
    if (stop(LineStart{lineStart, lineCounter, cardCounter, continuation})) {
      return outline;
    }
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
      continuation = {classifier.trackers(), setters.families()};
      card.continuation = continuation;
      place(card,
            text.bytes(lineStart,
                       start.offset + static_cast<std::size_t>(deck.offset())),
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

bool neverStop(const LineStart&) { return false; }

// The state before card `index` of an analysis.
WalkStart startBefore(const std::vector<AnalysedCard>& cards,
                      std::size_t index) {
  WalkStart start;
  if (index < cards.size()) start.offset = cards[index].offset;
  if (index > 0) {
    const AnalysedCard& before = cards[index - 1];
    start.lineCounter = before.lineNumber;
    start.cardCounter = before.cardCounter;
    start.continuation = before.continuation;
  }
  return start;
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
  return walk(
      dictionary_, text, WalkStart{},
      [&](const AnalysedCard& card) { visit(card); }, neverStop);
}

DeckOutline DeckAnalyser::analyse(InputFile& deck,
                                  const CardVisitor& visit) const {
  PiecewiseText text(deck);
  return walk(
      dictionary_, text, WalkStart{},
      [&](const AnalysedCard& card) { visit(card); }, neverStop);
}

DeckAnalysis DeckAnalyser::analyse(std::string_view deckText) const {
  WholeText text(deckText);
  DeckAnalysis analysis;
  // A card takes one editor line or more.
  analysis.cards.reserve(text.editorLines());
  analysis.outline = walk(
      dictionary_, text, WalkStart{},
      [&](AnalysedCard& card) { analysis.cards.push_back(std::move(card)); },
      neverStop);
  return analysis;
}

DeckAnalyser::Splice DeckAnalyser::update(DeckAnalysis& analysis,
                                          std::string_view deckText,
                                          const TextChange& change) const {
  std::vector<AnalysedCard>& cards = analysis.cards;
  const std::size_t firstLineEnd = deckText.find_first_of("\r\n");
  if (analysis.outline.failure || firstLineEnd == std::string_view::npos ||
      firstLineEnd >= change.first) {
    const std::size_t removed = cards.size();
    analysis = analyse(deckText);
    return {0, removed, analysis.cards.size()};
  }
  // The last card that starts before the change may end inside it; the
  // bytes before it, and how the reader stood there, are as they were.
  const auto firstChanged =
      std::partition_point(cards.begin(), cards.end(),
                           [&](const AnalysedCard& card) {
                             return card.offset < change.first;
                           }) -
      cards.begin();
  const std::size_t first =
      firstChanged == 0 ? 0 : static_cast<std::size_t>(firstChanged) - 1;
  WalkStart start = startBefore(cards, first);
  std::size_t startLine = 0;
  if (first < cards.size() && cards[first].offset < change.first) {
    startLine = cards[first].start.line;
    start.firstLineEnd = deckText[firstLineEnd];
  } else {
    start = WalkStart{};
  }
  ResumedText text(deckText, start.offset, startLine);
  const std::size_t bytesMoved = change.newEnd - change.oldEnd;
  // The old card where the walk met the cards as they were, and how far
  // those moved.
  std::optional<std::size_t> met;
  kept_cards::Move move;
  auto meets = [&](const LineStart& line) {
    if (line.offset < change.newEnd) return false;
    const std::size_t oldOffset = line.offset - bytesMoved;
    const auto old = std::lower_bound(
        cards.begin() + static_cast<std::ptrdiff_t>(first), cards.end(),
        oldOffset, [](const AnalysedCard& card, std::size_t offset) {
          return card.offset < offset;
        });
    if (old == cards.end() || old->offset != oldOffset) return false;
    const auto index = static_cast<std::size_t>(old - cards.begin());
    const WalkStart before = startBefore(cards, index);
    if (!kept_cards::continuesAlike(line.continuation, line.cardCounter,
                                    before.continuation, before.cardCounter)) {
      return false;
    }
    met = index;
    move = kept_cards::Move(
        bytesMoved, text.positionOf(line.offset).line - old->start.line,
        line.lineCounter - before.lineCounter,
        line.cardCounter - before.cardCounter, line.continuation);
    return true;
  };
  std::vector<AnalysedCard> fresh;
  DeckOutline walked = walk(
      dictionary_, text, start,
      [&](AnalysedCard& card) { fresh.push_back(std::move(card)); }, meets);
  const std::size_t removed = met.value_or(cards.size()) - first;
  const std::uint64_t freshTagged = walked.tagged;
  DeckOutline outline = analysis.outline;
  if (met) {
    for (auto card = cards.begin() + static_cast<std::ptrdiff_t>(*met);
         card != cards.end(); ++card) {
      move.card(*card);
    }
    if (outline.endMarkOffset) {
      *outline.endMarkOffset += move.bytes();
      move.line(outline.endMark);
    }
  } else {
    walked.tagged = outline.tagged;
    outline = walked;
  }
  outline.tagged = outline.tagged -
                   kept_cards::taggedAmong(cards, first, removed) + freshTagged;
  kept_cards::splice(cards, first, removed, fresh);
  outline.cards = cards.size();
  analysis.outline = outline;
  return {first, removed, fresh.size()};
}

}  // namespace decktag
