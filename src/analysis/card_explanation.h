#ifndef DECKTAG_ANALYSIS_CARD_EXPLANATION_H_
#define DECKTAG_ANALYSIS_CARD_EXPLANATION_H_

#include <string>
#include <string_view>

#include "classify/card_outcome.h"
#include "classify/card_trace.h"
#include "classify/variant_rule.h"

namespace decktag {
class CardDictionary;
}  // namespace decktag

// Words for what decktag does with a card line, made from what the
// classifier reported: the outcome, the hits and the rule branch that
// decided. Nothing here decides anything itself.
namespace decktag::card_explanation {

// The tag field decktag writes into columns 81-98 of card index
// `index`, as "tag \"BRDG_1         001\"".
std::string tagText(const CardDictionary& dictionary, int index);
// What a branch of a rule tests, for example "MAX in columns 11-13".
std::string testText(const VariantRule& rule, const VariantBranch& branch);
// The cards the rule gives `name`, for example "BRDG cards with
// several hits, MAX in columns 11-13".
std::string assignedTo(const VariantRule& rule, std::string_view name);
// What decktag does with the card line `cardLine` and why, on one
// line without its end: the tag field as decktag writes it into
// columns 81-98, or "untagged" and decktagMessage, then the reason.
// `trackedFamily` names the family of the card that last set the
// rule's tracker, when the reader knows it.
std::string describe(const CardDictionary& dictionary,
                     std::string_view cardLine, const CardOutcome& outcome,
                     const CardTrace& trace,
                     std::string_view trackedFamily = {});
// What decktag shows for an untagged card: "Warning No match",
// "Warning Mults" or "Assigned Card not found: " and the name; empty
// for a tagged one.
std::string decktagMessage(const CardOutcome& outcome);
// Why the card gets its outcome: the rule and what it saw, or what
// kept the card from being tagged, for example "BRDG rule: MAX in
// columns 11-13".
std::string reason(const CardDictionary& dictionary, std::string_view cardLine,
                   const CardOutcome& outcome, const CardTrace& trace,
                   std::string_view trackedFamily = {});
// The short name of an untagged outcome's reason: "no match",
// "several hits" or "assigned name missing".
std::string_view reasonName(CardOutcome::Kind kind);

}  // namespace decktag::card_explanation

#endif  // DECKTAG_ANALYSIS_CARD_EXPLANATION_H_
