#include "output/tag_field.h"

#include <algorithm>
#include <charconv>

namespace decktag {

namespace {

// Writes `source` over `field` from 1-based `position` on, cut at the
// field's end.
void overwrite(TagField& field, std::size_t position, std::string_view source) {
  std::size_t room = field.size() - (position - 1);
  std::copy_n(source.data(), std::min(room, source.size()),
              field.begin() + (position - 1));
}

}  // namespace

TagField makeTagField(std::string_view cardName, int cardIndex) {
  TagField field;
  field.fill(' ');
  // Card indices run from 1 to 500: the digits, without sign or blank,
  // end on position 18, zero-filled to three.
  if (cardIndex >= 0 && cardIndex <= 999) {
    field[15] = static_cast<char>('0' + cardIndex / 100);
    field[16] = static_cast<char>('0' + cardIndex / 10 % 10);
    field[17] = static_cast<char>('0' + cardIndex % 10);
  } else {
    overwrite(field, 16, "000");
    char digits[12];
    std::to_chars_result end =
        std::to_chars(digits, digits + sizeof digits, cardIndex);
    std::string_view text(digits, static_cast<std::size_t>(end.ptr - digits));
    overwrite(field, field.size() + 1 - text.size(), text);
  }
  overwrite(field, 1, cardName);
  return field;
}

}  // namespace decktag
