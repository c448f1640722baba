#ifndef DECKTAG_CLASSIFY_CARD_CLASSIFIER_H_
#define DECKTAG_CLASSIFY_CARD_CLASSIFIER_H_

#include <cstdint>
#include <string_view>

#include "classify/card_outcome.h"
#include "classify/variant_rules.h"

namespace decktag {

class CardDictionary;

// Tells which card type a card line stands for. The dictionary's names
// are scanned in their order for those whose match key begins the line;
// one hit settles the type, and no hit or several hits go to the
// variant rules.
class CardClassifier {
 public:
  // The dictionary must outlive the classifier.
  explicit CardClassifier(const CardDictionary& dictionary);

  // `cardLine` is the whole line as read, untrimmed and uncut.
  // `cardCounter` numbers the cards, this one included; only the variant
  // rules use it, and they remember it across calls.
  CardOutcome classify(std::string_view cardLine, std::uint64_t cardCounter);

 private:
  struct ScanResult {
    int hits = 0;
    int firstHit = 0;
  };
  ScanResult scanPrefixes(std::string_view cardLine) const;

  const CardDictionary& dictionary_;
  VariantRules rules_;
};

}  // namespace decktag

#endif  // DECKTAG_CLASSIFY_CARD_CLASSIFIER_H_
