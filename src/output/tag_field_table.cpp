/*
 * Builds the tag fields of a dictionary once, in index order, and hands them out by reference.
 */
#include "output/tag_field_table.h"

#include <cassert>

#include "dictionary/card_dictionary.h"

namespace decktag {

TagFieldTable::TagFieldTable(const CardDictionary& dictionary) {
  fields_.reserve(static_cast<std::size_t>(dictionary.count()));
  for (int index = 1; index <= dictionary.count(); ++index) {
    fields_.push_back(makeTagField(dictionary.name(index), index));
  }
}

const TagField& TagFieldTable::field(int cardIndex) const {
  assert(cardIndex >= 1 &&
         static_cast<std::size_t>(cardIndex) <= fields_.size());
  // Card index 1 lies in slot 0, hence the shift by one.
  return fields_[static_cast<std::size_t>(cardIndex) - 1];
}

}  // namespace decktag
