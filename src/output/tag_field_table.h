#ifndef DECKTAG_OUTPUT_TAG_FIELD_TABLE_H_
#define DECKTAG_OUTPUT_TAG_FIELD_TABLE_H_

#include <vector>

#include "output/tag_field.h"

namespace decktag {

class CardDictionary;

// The tag field of every card index of a dictionary, made once, so that
// tagging a record copies its field instead of making it again for
// every card.
class TagFieldTable {
 public:
  explicit TagFieldTable(const CardDictionary& dictionary);

  // Requires an index from 1 to the dictionary's count.
  const TagField& field(int cardIndex) const;

 private:
  std::vector<TagField> fields_;
};

}  // namespace decktag

#endif  // DECKTAG_OUTPUT_TAG_FIELD_TABLE_H_
