#ifndef DECKTAG_OUTPUT_OUTPUT_DECK_H_
#define DECKTAG_OUTPUT_OUTPUT_DECK_H_

#include <string_view>

#include "support/run_error.h"

namespace decktag {

class CardRecord;
class DeckLineWriter;

// Writes card records to the output deck, one line of 98 bytes each,
// tagged in columns 81 to 98 when the card type is settled. It is a view
// of the deck's writer, which owns the file: make one where records are
// written rather than keep one beside the writer.
class OutputDeck {
 public:
  // Requires the writer to outlive the output deck.
  explicit OutputDeck(DeckLineWriter& writer);

  // Puts the tag field of `cardName` and `cardIndex` into the record's
  // columns 81 to 98, then writes the record.
  RunError writeTagged(CardRecord& record, std::string_view cardName,
                       int cardIndex);
  // Writes the record as it is.
  RunError writeUntagged(const CardRecord& record);

 private:
  DeckLineWriter& writer_;
};

}  // namespace decktag

#endif  // DECKTAG_OUTPUT_OUTPUT_DECK_H_
