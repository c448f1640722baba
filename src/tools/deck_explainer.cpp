/*
 * Reports what the deck analysis found, in one of three formats. Both public explain calls wrap
 * their source in a callable and pass it to explainWith, which hands the analyser a visitor. The
 * visitor counts a card and then writes it at once, so no list of cards is kept here. The writers
 * take their wording from card_explanation and differ in layout and in whose line numbers they
 * show. The counts and the failure, if any, are returned once the analysis has ended.
 */
#include "tools/deck_explainer.h"

#include <iomanip>
#include <string_view>

#include "analysis/card_explanation.h"
#include "analysis/printable_name.h"
#include "dictionary/card_dictionary.h"
#include "output/tag_field.h"
#include "platform/control_bytes.h"
#include "support/card_record.h"
#include "tools/json_text.h"

namespace decktag {

namespace {

// Each of the four kinds raises cards and one counter of its own, which keeps cards equal to
// tagged plus untagged(). A new kind needs a case here, or it would raise cards alone and break
// that sum.
void count(DeckExplainer::Counts& counts, CardOutcome::Kind kind) {
  ++counts.cards;
  switch (kind) {
    case CardOutcome::Kind::kTagged:
      ++counts.tagged;
      return;
    case CardOutcome::Kind::kNoMatch:
      ++counts.noMatch;
      return;
    case CardOutcome::Kind::kAmbiguous:
      ++counts.severalHits;
      return;
    case CardOutcome::Kind::kAssignedNameNotFound:
      ++counts.assignedNameMissing;
      return;
  }
}

// The first 18 columns of the card, as its record holds them.
std::string_view firstColumns(const CardRecord& record) {
  return record.text().substr(0, 18);
}

// "DECK:LINE:COLUMN: ", the editor's line and column counted from 1.
// The deck's name is the user's: its control bytes are quoted, so that
// the terminal or the editor that shows the line acts on none of them.
std::string gnuPlace(const std::string& deckName, TextPosition position) {
  return quoteControlBytes(deckName) + ":" + std::to_string(position.line + 1) +
         ":" + std::to_string(position.column + 1) + ": ";
}

void writeEndMarkNote(const DeckOutline& outline, const std::string& deckName,
                      std::ostream& out) {
  // A Ctrl-Z that is the deck's last byte hides nothing and gets no note.
  if (!outline.endMarkOffset || outline.bytesAfterEndMark == 0) return;
  out << gnuPlace(deckName, outline.endMark)
      << "note: decktag reads nothing from this Ctrl-Z on: the "
      << outline.bytesAfterEndMark
      << (outline.bytesAfterEndMark == 1 ? " byte" : " bytes")
      << " after it are ignored\n";
}

}  // namespace

void DeckExplainer::writeText(const AnalysedCard& card,
                              std::ostream& out) const {
  const CardRecord record = CardRecord::fromLine(card.line);
  // The width holds for the line number alone and is a minimum: 10 gets four blanks before it,
  // while a number of seven digits pushes the rest of the line right.
  out << std::setw(6) << card.lineNumber << "  "
      << printableName(firstColumns(record)) << "  "
      << card_explanation::describe(dictionary_, card.line, card.outcome,
                                    card.trace, card.trackedFamily)
      << '\n';
}

// A card can give two lines, one or none, for the warning and the note are decided apart: a tagged
// card that holds a line feed still gets its note.
void DeckExplainer::writeGnu(const AnalysedCard& card,
                             const std::string& deckName,
                             std::ostream& out) const {
  if (!card.tagged()) {
    out << gnuPlace(deckName, card.keyword.start)
        << "warning: " << card_explanation::decktagMessage(card.outcome) << ": "
        << card_explanation::reason(dictionary_, card.line, card.outcome,
                                    card.trace, card.trackedFamily)
        << '\n';
  }
  if (!card.lineFeeds.empty()) {
    out << gnuPlace(deckName, card.lineFeeds.front())
        << "note: decktag reads editor lines " << card.start.line + 1 << " to "
        << card.end.line + 1 << " as one card, its line " << card.lineNumber
        << ": in a deck whose lines end with a carriage return a line feed "
           "alone ends no line\n";
  }
}

void DeckExplainer::writeJson(const AnalysedCard& card,
                              std::ostream& out) const {
  const CardRecord record = CardRecord::fromLine(card.line);
  JsonObject object;
  // lineNumber is written as it stands, while the editor's positions count from 0 and need the 1
  // added. keyword.end lies just past the keyword: PIPE at the start of a line gives column 1 and
  // endColumn 5.
  object.number("line", static_cast<std::int64_t>(card.lineNumber))
      .number("editorLine", static_cast<std::int64_t>(card.start.line + 1))
      .number("editorLines",
              static_cast<std::int64_t>(card.end.line - card.start.line + 1))
      .number("column",
              static_cast<std::int64_t>(card.keyword.start.column + 1))
      .number("endColumn",
              static_cast<std::int64_t>(card.keyword.end.column + 1))
      .text("card", firstColumns(record))
      .text("outcome", card_explanation::reasonName(card.outcome.kind));
  if (card.tagged()) {
    const int index = card.outcome.cardIndex;
    // The tag field stays in a local variable because the view made from it points into its bytes.
    // The view carries the size, so the field needs no ending zero.
    const TagField tag = makeTagField(dictionary_.name(index), index);
    object.text("tag", std::string_view(tag.data(), tag.size()))
        .number("index", index)
        .text("name", dictionary_.name(index));
  } else {
    object.text("message", card_explanation::decktagMessage(card.outcome));
  }
  object.text("reason",
              card_explanation::reason(dictionary_, card.line, card.outcome,
                                       card.trace, card.trackedFamily));
  out << object.str() << '\n';
}

DeckExplainer::Explained DeckExplainer::explain(std::string_view deckText,
                                                const Options& options,
                                                std::ostream& out) const {
  return explainWith(
      [&](const DeckAnalyser::CardVisitor& visit) {
        // Each call builds its own analyser, so no analyser state passes from one deck to the
        // next.
        return DeckAnalyser(dictionary_).analyse(deckText, visit);
      },
      options, out);
}

DeckExplainer::Explained DeckExplainer::explain(InputFile& deck,
                                                const Options& options,
                                                std::ostream& out) const {
  return explainWith(
      [&](const DeckAnalyser::CardVisitor& visit) {
        return DeckAnalyser(dictionary_).analyse(deck, visit);
      },
      options, out);
}

DeckExplainer::Explained DeckExplainer::explainWith(const Analyse& analyse,
                                                    const Options& options,
                                                    std::ostream& out) const {
  Counts counts;
  const DeckOutline outline = analyse([&](const AnalysedCard& card) {
    // Counted ahead of the filter below, so the totals include the cards that untaggedOnly keeps
    // out of the output.
    count(counts, card.outcome.kind);
    switch (options.format) {
      case Format::kGnu:
        // untaggedOnly is not consulted here: warnings go to untagged cards anyway, and the line
        // feed note of a tagged card is written either way.
        writeGnu(card, options.deckName, out);
        return;
      case Format::kJson:
        if (!options.untaggedOnly || !card.tagged()) writeJson(card, out);
        return;
      case Format::kText:
        if (!options.untaggedOnly || !card.tagged()) writeText(card, out);
        return;
    }
  });
  // The outline is known only when the analysis has returned, so this note comes after the lines
  // of all the cards.
  if (options.format == Format::kGnu) {
    writeEndMarkNote(outline, options.deckName, out);
  }
  return {counts, outline.failure};
}

void DeckExplainer::writeSummary(const Counts& counts, std::ostream& out) {
  out << counts.cards << (counts.cards == 1 ? " card: " : " cards: ")
      << counts.tagged << " tagged, " << counts.untagged() << " untagged ("
      << counts.noMatch << " no match, " << counts.severalHits
      << " several hits, " << counts.assignedNameMissing
      << " assigned name missing)\n";
}

}  // namespace decktag
