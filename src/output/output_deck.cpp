/*
 * Sends card records to the deck line writer, first laying the tag field over the record's columns
 * from 81 on when there is one.
 */
#include "output/output_deck.h"

#include "support/card_record.h"
#include "support/deck_line_writer.h"

namespace decktag {

namespace {
constexpr int kTagColumn = 81;
}  // namespace

OutputDeck::OutputDeck(DeckLineWriter& writer) : writer_(writer) {}

RunError OutputDeck::writeTagged(CardRecord& record, std::string_view cardName,
                                 int cardIndex) {
  return writeTagged(record, makeTagField(cardName, cardIndex));
}

RunError OutputDeck::writeTagged(CardRecord& record, const TagField& field) {
  // Changes the caller's record itself, so the tag is still in it after the write.
  record.overwrite(kTagColumn, std::string_view(field.data(), field.size()));
  return writer_.writeLine(record.text());
}

RunError OutputDeck::writeUntagged(const CardRecord& record) {
  return writer_.writeLine(record.text());
}

}  // namespace decktag
