/*
 * Writes a deck's diagnostics as one JSON array by appending to a single string. Each untagged
 * card gives a warning built from its stored message and its present range, followed by the card's
 * line feed diagnostics; those of the outline come last. These rarer ones go through the JSON
 * library, as does the whole result when the deck has no analysis.
 */
#include "lsp/diagnostics_text.h"

#include <charconv>
#include <vector>

#include "lsp/deck_diagnostics.h"
#include "lsp/deck_view.h"
#include "lsp/protocol_diagnostic.h"

namespace decktag {

namespace {

// The buffer holds the 20 digits of the largest 64-bit number, so the conversion cannot run out of
// room.
void appendNumber(std::string& text, std::size_t number) {
  char digits[24];
  const std::to_chars_result written =
      std::to_chars(digits, digits + sizeof digits, number);
  text.append(digits, written.ptr);
}

// The members in the order the JSON library writes them: by name.
void appendPosition(std::string& text, ClientPosition position) {
  text += "{\"character\":";
  appendNumber(text, position.character);
  text += ",\"line\":";
  appendNumber(text, position.line);
  text += '}';
}

// `message` is already a JSON string with its quotes and escapes, so it goes in raw; quoting it
// here would escape it twice. The source is put in raw between quotes, so it must hold nothing
// that JSON escapes.
void appendWarning(std::string& text, const std::string& message,
                   const ClientRange& range) {
  text += "{\"message\":";
  text += message;
  text += ",\"range\":{\"end\":";
  appendPosition(text, range.end);
  text += ",\"start\":";
  appendPosition(text, range.start);
  text += "},\"severity\":";
  appendNumber(text, static_cast<std::size_t>(DiagnosticSeverity::kWarning));
  text += ",\"source\":\"";
  text += kDiagnosticSource;
  text += "\"}";
}

void append(std::string& text, const std::vector<Diagnostic>& diagnostics) {
  for (const Diagnostic& diagnostic : diagnostics) {
    // The array's text starts with "[", so a size above 1 means that an element stands before this
    // one and a comma is due.
    if (text.size() > 1) text += ',';
    text += jsonText(diagnosticJson(diagnostic));
  }
}

}  // namespace

std::string diagnostics_text::of(const DeckView& deck,
                                 PositionEncoding encoding) {
  if (!deck.analysis()) {
    return jsonText(diagnosticsJson(deck_diagnostics::of(deck, encoding)));
  }
  const ProtocolRanges ranges(deck.document(), deck.columns(encoding));
  const std::vector<AnalysedCard>& cards = deck.analysis()->cards;
  std::string text = "[";
  std::vector<Diagnostic> hints;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const AnalysedCard& card = cards[i];
    if (!card.tagged()) {
      if (text.size() > 1) text += ',';
      appendWarning(text, deck.warningText(i), ranges.range(card.keyword));
    }
    // The card's own warning has to come before these, or the order of the array would change.
    if (card.lineFeeds.empty()) continue;
    hints.clear();
    deck_diagnostics::addLineFeeds(card, ranges, hints);
    append(text, hints);
  }
  hints.clear();
  deck_diagnostics::addOutline(deck, ranges, hints);
  append(text, hints);
  text += ']';
  return text;
}

}  // namespace decktag
