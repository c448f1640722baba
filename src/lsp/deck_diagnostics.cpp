/*
 * Turns a deck's last analysis into the diagnostics a client shows. of() makes one ProtocolRanges
 * for the deck and the position encoding and hands it, with one growing vector, to the helpers.
 * Without an analysis the data file's problem is the only result. With one, the cards come first
 * in their order, an untagged card's warning before its line feed hints, and then the outline's
 * stop and end mark.
 */
#include "lsp/deck_diagnostics.h"

#include "analysis/card_explanation.h"
#include "lsp/deck_view.h"
#include "lsp/protocol_ranges.h"
#include "support/critical_error_trap.h"
#include "support/deck_line_reader.h"
#include "support/error_messages.h"

namespace decktag {

namespace {

// Leaves the code empty; a caller that has an error number sets it on the result.
Diagnostic diagnostic(ClientRange range, DiagnosticSeverity severity,
                      std::string message) {
  return Diagnostic{range, severity, std::move(message), std::nullopt};
}

std::string stopMessage(const DeckReadFailure& failure) {
  const int number = failure.error.number();
  std::string message =
      std::string(CriticalErrorTrap::kTrapText) + std::to_string(number) +
      ", " + std::string(errorMessageText(number)) +
      ": decktag's run stops at line " + std::to_string(failure.lineNumber);
  // These two numbers get the deck's own cause added; any other failure keeps the message as it
  // ends above, at the line number.
  if (number == error::kInputPastEndOfFile) {
    message += ", as the deck holds no line to read";
  } else if (number == error::kIllegalFunctionCall) {
    message += ", a line longer than " +
               std::to_string(DeckLineReader::kMaxLineLength) + " bytes";
  }
  return message;
}

// Needs deck.dataFile() to be set, as it is dereferenced unchecked. The problem belongs to no
// place in the deck, so it is put on the first line.
void addDataFileProblem(const DeckView& deck, const ProtocolRanges& ranges,
                        std::vector<Diagnostic>& diagnostics) {
  const DeckDataFile& dataFile = *deck.dataFile();
  Diagnostic problem = diagnostic(ranges.lineRange(0),
                                  DiagnosticSeverity::kError, dataFile.message);
  // Zero means there is no error number, and the diagnostic then goes out without a code instead
  // of with a 0.
  if (dataFile.errorNumber != 0) problem.code = dataFile.errorNumber;
  diagnostics.push_back(std::move(problem));
}

void addCards(const DeckView& deck, const ProtocolRanges& ranges,
              std::vector<Diagnostic>& diagnostics) {
  // Reached only once of() has found an analysis; the data file and its dictionary are taken to be
  // there with it.
  const CardDictionary& dictionary = *deck.dataFile()->dictionary;
  for (const AnalysedCard& card : deck.analysis()->cards) {
    if (!card.tagged()) {
      diagnostics.push_back(
          deck_diagnostics::untagged(dictionary, card, ranges));
    }
    // Outside the test above, since a tagged card can span editor lines too.
    deck_diagnostics::addLineFeeds(card, ranges, diagnostics);
  }
}

}  // namespace

void deck_diagnostics::addLineFeeds(const AnalysedCard& card,
                                    const ProtocolRanges& ranges,
                                    std::vector<Diagnostic>& diagnostics) {
  for (const TextPosition& lineFeed : card.lineFeeds) {
    // The editor line the lone line feed begins is read as part of the
    // card above it.
    diagnostics.push_back(diagnostic(
        ranges.lineRange(lineFeed.line + 1), DiagnosticSeverity::kHint,
        "decktag reads this line as part of the card of line " +
            std::to_string(card.lineNumber) +
            ": in a deck whose lines end with a carriage return a line "
            "feed alone ends no line"));
  }
}

void deck_diagnostics::addOutline(const DeckView& deck,
                                  const ProtocolRanges& ranges,
                                  std::vector<Diagnostic>& diagnostics) {
  const DeckOutline& outline = deck.analysis()->outline;
  // The stop and the end mark are tested independently, so a deck can get both diagnostics.
  if (outline.failure) {
    const TextPosition at = outline.failure->position;
    diagnostics.push_back(diagnostic(
        ranges.range(at,
                     TextPosition{at.line, deck.bytes().line(at.line).size()}),
        DiagnosticSeverity::kError, stopMessage(*outline.failure)));
    diagnostics.back().code = outline.failure->error.number();
  }
  // An end mark that is the deck's last byte hides nothing and gets no hint.
  if (outline.endMarkOffset && outline.bytesAfterEndMark > 0) {
    // The mark itself lies on a line, so the count is at least one and the subtraction cannot
    // wrap. The range runs to the end of the deck, not just of the mark's line.
    const std::size_t last = deck.bytes().lineCount() - 1;
    diagnostics.push_back(diagnostic(
        ranges.range(outline.endMark,
                     TextPosition{last, deck.bytes().line(last).size()}),
        DiagnosticSeverity::kHint,
        "decktag ignores the text from here on: the end-of-file mark "
        "(Ctrl-Z) ends the deck, and the " +
            std::to_string(outline.bytesAfterEndMark) +
            " bytes after it are never read"));
  }
}

std::string deck_diagnostics::untaggedMessage(const CardDictionary& dictionary,
                                              const AnalysedCard& card) {
  return card_explanation::decktagMessage(card.outcome) + ": " +
         card_explanation::reason(dictionary, card.line, card.outcome,
                                  card.trace, card.trackedFamily);
}

Diagnostic deck_diagnostics::untagged(const CardDictionary& dictionary,
                                      const AnalysedCard& card,
                                      const ProtocolRanges& ranges) {
  // The message is built from the card and the dictionary, so it passes through ranges.text()
  // here; untaggedMessage() alone returns it without that step.
  return diagnostic(ranges.range(card.keyword), DiagnosticSeverity::kWarning,
                    ranges.text(untaggedMessage(dictionary, card)));
}

std::vector<Diagnostic> deck_diagnostics::of(const DeckView& deck,
                                             PositionEncoding encoding) {
  const ProtocolRanges ranges(deck.document(), deck.columns(encoding));
  std::vector<Diagnostic> diagnostics;
  // The helpers below dereference the analysis unchecked, so this return has to come before them.
  if (!deck.analysis()) {
    addDataFileProblem(deck, ranges, diagnostics);
    return diagnostics;
  }
  addCards(deck, ranges, diagnostics);
  deck_diagnostics::addOutline(deck, ranges, diagnostics);
  return diagnostics;
}

}  // namespace decktag
