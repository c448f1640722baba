#ifndef DECKTAG_CLASSIFY_VARIANT_RULES_H_
#define DECKTAG_CLASSIFY_VARIANT_RULES_H_

#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "classify/variant_rule.h"

namespace decktag {

class CardDictionary;

// Settles the card lines that the prefix scan leaves open: a line that
// hits no name may still be a METHOD-PUMP card, and a line that hits the
// variants of one card type is told apart by fixed columns or by the
// cards just before it. Every name handed out is one of the fixed texts
// of the rules, so the views never dangle.
class VariantRules {
 public:
  // Which rule looked at a line and which of its branches assigned.
  struct Decision {
    // The rule whose keyword the line begins with (the no-hit fallback
    // for a line without hits), or null when no rule knows the line.
    const VariantRule* rule = nullptr;
    // The branch that assigned, or null when none did.
    const VariantBranch* branch = nullptr;
    // The rule's continuation tracker as the line found it.
    std::uint64_t trackerBefore = 0;
  };

  // The continuation trackers: for each tracker of the rules, the card
  // counter it last remembered (kNone's place stays 0). They are all a
  // deck's cards leave behind for the cards after them.
  struct Trackers {
    std::array<std::uint64_t, 4> counters{};

    // Remembers card `cardCounter` in the tracker of the decision's rule
    // when the branch that assigned sets it.
    void follow(const Decision& decision, std::uint64_t cardCounter);

    friend bool operator==(const Trackers&, const Trackers&) = default;
  };

  // The dictionary must outlive the rules. The continuation trackers
  // start at 0.
  explicit VariantRules(const CardDictionary& dictionary);

  // For a line that hit no name: the fallback's test that held and
  // assigns "METHOD-PUMP", or no branch.
  static Decision decideNoHit(std::string_view cardLine);

  // For a line that hit several names: the rule of its keyword and the
  // branch that assigns its name, or no branch when no rule knows the
  // keyword or no test of its rule holds. `cardCounter` numbers the
  // cards, the current one included; a rule may remember it in its
  // continuation tracker.
  Decision decideSeveral(std::string_view cardLine, std::uint64_t cardCounter);

  // Sets the continuation trackers back to 0, as before the first card.
  void restart() { trackers_ = Trackers{}; }
  // The trackers as the cards decided so far left them, and going on
  // from trackers that the cards before some card left.
  const Trackers& trackers() const { return trackers_; }
  void resume(const Trackers& trackers) { trackers_ = trackers; }

  // The lowest card index whose name equals `name` exactly.
  std::optional<int> lookupAssignedName(std::string_view name) const;
  // lookupAssignedName of the name the decision's branch assigns, which
  // must not be null: looked up once for every branch when the rules
  // are made, so a card costs no hash or comparison of the name.
  std::optional<int> assignedIndex(const Decision& decision) const;

  // Every name the rules can hand out, in the order of the rules.
  static std::vector<std::string_view> assignableNames();

 private:
  const CardDictionary& dictionary_;
  // The lowest card index of every name of the dictionary, placed by a
  // hash of the name (open addressing, 0 for a free slot). The table is
  // at least twice as large as the dictionary, so a lookup ends soon.
  std::vector<int> slots_;
  // The card index of every branch's assigned name (0 when the
  // dictionary lacks it): the no-hit fallback's first, then every rule
  // for several hits in the order of the table.
  std::array<std::array<int, kMaxBranches>, 1 + std::size(kSeveralHitsRules)>
      assignedIndices_{};
  // DA and MANY SECT cards share one tracker.
  Trackers trackers_;
};

}  // namespace decktag

#endif  // DECKTAG_CLASSIFY_VARIANT_RULES_H_
