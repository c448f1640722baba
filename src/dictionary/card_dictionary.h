#ifndef DECKTAG_DICTIONARY_CARD_DICTIONARY_H_
#define DECKTAG_DICTIONARY_CARD_DICTIONARY_H_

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

  // Reads the header fields at offsets 72 and 76 and the name table they
  // locate from the data file, opened as raw bytes.
  static Result<CardDictionary> load(InputFile& dataFile);
  // A dictionary of these names in this order (1 to 500 of them).
  static CardDictionary fromNames(std::vector<std::string> names);

  int count() const { return static_cast<int>(names_.size()); }
  // Index 1 to count().
  std::string_view name(int index) const { return names_[index - 1]; }
  int keyLength(int index) const { return keyLengths_[index - 1]; }

 private:
  CardDictionary() = default;

  std::vector<std::string> names_;
  std::vector<int> keyLengths_;
};

}  // namespace decktag

#endif  // DECKTAG_DICTIONARY_CARD_DICTIONARY_H_
