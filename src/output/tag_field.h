#ifndef DECKTAG_OUTPUT_TAG_FIELD_H_
#define DECKTAG_OUTPUT_TAG_FIELD_H_

#include <array>
#include <cstring>
#include <string_view>

#include "support/card_record.h"

namespace decktag {

// The bytes of columns 81 to 98 of a tagged card record.
using TagField = std::array<char, 18>;

// The tag field: the card name from position 1 on and the card index
// zero-filled to three digits in positions 16 to 18. The name is written
// last, so a name of 16 characters or more covers index digits, and it
// is cut after its 18th character.
TagField makeTagField(std::string_view cardName, int cardIndex);

// The first column of the tag field in a card record.
inline constexpr int kTagColumn = 81;

// Puts `field` into the record's columns 81 to 98, over what the card
// line had there. Inline: it is done for nearly every card of a run,
// straight from the table of fields into the room the record is
// written from.
inline void putTagField(RecordRoom record, const TagField& field) {
  static_assert(kTagColumn - 1 + std::tuple_size_v<TagField> ==
                RecordRoom::extent);
  std::memcpy(record.data() + (kTagColumn - 1), field.data(), field.size());
}
inline void putTagField(CardRecord& record, const TagField& field) {
  record.overwrite(kTagColumn, std::string_view(field.data(), field.size()));
}

}  // namespace decktag

#endif  // DECKTAG_OUTPUT_TAG_FIELD_H_
