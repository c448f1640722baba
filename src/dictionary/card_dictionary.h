#ifndef DECKTAG_DICTIONARY_CARD_DICTIONARY_H_
#define DECKTAG_DICTIONARY_CARD_DICTIONARY_H_

#include <cassert>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "support/run_error.h"

namespace decktag {

class InputFile;

// The ordered card names of the data file, indexed from 1, each with
// the length of its match key (the part before its first "_").
class CardDictionary {
 public:
  static constexpr int kMaxNames = 500;
  // Names are text, and text is limited to what one string can hold.
  static constexpr std::size_t kMaxNameLength = 32767;

  // Reads the header fields at offsets 72 and 76 and the name table they
  // locate from the data file, opened as raw bytes. Fails with 63 or 6
  // for an offset or length out of range, 9 for more than 500 names, 14
  // for a name longer than kMaxNameLength, or the error of a read.
  static Result<CardDictionary> load(InputFile& dataFile);
  // A dictionary of these names in this order; requires 1 to 500 of
  // them.
  static CardDictionary fromNames(std::vector<std::string> names);

  int count() const { return static_cast<int>(names_.size()); }
  // Both require an index from 1 to count().
  std::string_view name(int index) const {
    assert(holds(index));
    return names_[index - 1];
  }
  int keyLength(int index) const {
    assert(holds(index));
    return keyLengths_[index - 1];
  }
  // The match key: the part of the name before its first underscore.
  std::string_view key(int index) const {
    return name(index).substr(0, static_cast<std::size_t>(keyLength(index)));
  }

 private:
  CardDictionary() = default;
  bool holds(int index) const { return index >= 1 && index <= count(); }

  std::vector<std::string> names_;
  std::vector<int> keyLengths_;
};

}  // namespace decktag

#endif  // DECKTAG_DICTIONARY_CARD_DICTIONARY_H_
