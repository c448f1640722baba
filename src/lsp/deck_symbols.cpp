/*
 * Writes a deck's outline straight into one JSON string, without building a tree of symbols first.
 * outlineText() walks the cards in order: those before the first "$" line become top-level
 * symbols, and each section becomes a symbol with its cards as children. OutlineWriter keeps the
 * text so far and whether a comma is due, so every openSection() needs its closeSection() before
 * the next one, and take() comes last.
 */
#include "lsp/deck_symbols.h"

#include <algorithm>
#include <string_view>

#include "dictionary/card_dictionary.h"
#include "lsp/deck_sections.h"
#include "lsp/deck_view.h"
#include "lsp/protocol_ranges.h"
#include "lsp/protocol_results.h"

namespace decktag {

namespace {

constexpr std::size_t kShownColumns = 18;
// A section is named by its "$" line's data columns.
constexpr std::size_t kSectionNameColumns = 80;

// Strips spaces only. A text of nothing but spaces comes back empty, which named() then replaces.
std::string withoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

// The card's first editor line, as many of its columns as are shown.
std::string_view firstColumns(const AnalysedCard& card, std::size_t columns) {
  const std::string_view line = card.line;
  // find() gives npos for a missing line end, so the smallest value wins: "DA\nMORE" with 18
  // columns gives min(npos, 2, 18) = 2, "DA". The result is a view into card.line and lives no
  // longer than the card.
  return line.substr(0, std::min({line.find('\r'), line.find('\n'), columns}));
}

// Pads to three digits: 7 gives "007", while 1234 stays as it is. The size test keeps the unsigned
// 3 - size from wrapping on longer numbers.
std::string zeroFilled(int index) {
  std::string digits = std::to_string(index);
  return std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

// A client refuses a symbol without a name.
std::string named(std::string name, std::string_view otherwise) {
  if (name.empty()) return std::string(otherwise);
  return name;
}

// Holds a reference to the deck, which must outlive the writer.
class OutlineWriter {
 public:
  OutlineWriter(const DeckView& deck, PositionEncoding encoding)
      : deck_(deck), ranges_(deck.document(), deck.columns(encoding)) {}

  void card(const AnalysedCard& card) {
    // open() leaves the object unclosed so that a section can add its children; a plain card is
    // closed at once.
    open(cardSymbol(card));
    text_ += '}';
  }

  // Opens the section headed by `head` whose last card is `last`; its
  // cards follow, then closeSection().
  void openSection(const AnalysedCard& head, const AnalysedCard& last) {
    // The detail and the selection range stay those of the "$" line; the range is widened to take
    // in the cards that become children.
    DocumentSymbol section = cardSymbol(head);
    section.name = named(ranges_.text(withoutTrailingBlanks(
                             firstColumns(head, kSectionNameColumns))),
                         "$");
    section.kind = SymbolKind::kNamespace;
    section.range = ranges_.range(head.start, endOfSection(last));
    open(section);
    text_ += ",\"children\":[";
    // The children form a new array, whose first element takes no comma.
    first_ = true;
  }
  void closeSection() {
    text_ += "]}";
    // A section without cards leaves first_ true, and the next section would then follow it
    // without a comma.
    first_ = false;
  }

  // Moves the text out, so nothing can be written after it.
  std::string take() { return std::move(text_) + ']'; }

 private:
  DocumentSymbol cardSymbol(const AnalysedCard& card) const {
    DocumentSymbol symbol;
    symbol.detail = "line " + std::to_string(card.lineNumber);
    if (card.tagged()) {
      const int index = card.outcome.cardIndex;
      symbol.name = named(ranges_.text(withoutTrailingBlanks(
                              deck_.dataFile()->dictionary->name(index))),
                          "(empty name)");
      symbol.detail = "index " + zeroFilled(index) + ", " + symbol.detail;
      symbol.kind = SymbolKind::kKey;
    } else {
      symbol.name = named(ranges_.text(withoutTrailingBlanks(
                              firstColumns(card, kShownColumns))),
                          "(blank keyword)");
      symbol.detail += ", untagged";
      symbol.kind = SymbolKind::kField;
    }
    symbol.range = ranges_.range(card.start, card.end);
    symbol.selectionRange = ranges_.range(card.keyword);
    return symbol;
  }

  // The end of the last line of the section's last card.
  TextPosition endOfSection(const AnalysedCard& last) const {
    const std::size_t line = deck_sections::lastLineOf(last);
    // The last card ends with a line feed, at column 0 of the next line. Its own end is used, as
    // the end of the line before would leave the child's range reaching past its section.
    if (line < last.end.line) return last.end;
    return {line, deck_.bytes().line(line).size()};
  }

  // Writes the symbol's members, its object left open.
  void open(const DocumentSymbol& symbol) {
    if (!first_) text_ += ',';
    first_ = false;
    text_ += "{\"name\":";
    text_ += jsonText(symbol.name);
    text_ += ",\"detail\":";
    text_ += jsonText(symbol.detail);
    text_ += ",\"kind\":";
    // The protocol carries the kind as a number.
    text_ += std::to_string(static_cast<int>(symbol.kind));
    text_ += ",\"range\":";
    text_ += jsonText(rangeJson(symbol.range));
    text_ += ",\"selectionRange\":";
    text_ += jsonText(rangeJson(symbol.selectionRange));
  }

  const DeckView& deck_;
  const ProtocolRanges ranges_;
  std::string text_ = "[";
  bool first_ = true;
};

}  // namespace

std::string deck_symbols::outlineText(const DeckView& deck,
                                      PositionEncoding encoding) {
  if (!deck.analysis()) return "[]";
  const std::vector<AnalysedCard>& cards = deck.analysis()->cards;
  const std::vector<DeckSection> sections = deck_sections::of(cards);
  OutlineWriter outline(deck, encoding);
  // With no "$" line the whole deck is written flat.
  const std::size_t beforeSections =
      sections.empty() ? cards.size() : sections.front().head;
  for (std::size_t i = 0; i < beforeSections; ++i) outline.card(cards[i]);
  for (const DeckSection& section : sections) {
    // A section's end is always past its head, so end - 1 is valid; for a "$" line with no cards
    // it is the head itself. Sections {1, 4} and {4, 5} give card 1 the children 2 and 3, and card
    // 4 none.
    outline.openSection(cards[section.head], cards[section.end - 1]);
    for (std::size_t i = section.head + 1; i < section.end; ++i) {
      outline.card(cards[i]);
    }
    outline.closeSection();
  }
  return outline.take();
}

}  // namespace decktag
