#ifndef DECKTAG_TOOLS_DICTIONARY_CHECK_JSON_H_
#define DECKTAG_TOOLS_DICTIONARY_CHECK_JSON_H_

#include <string>
#include <string_view>

#include "tools/dictionary_check.h"

// The problems the check finds, as JSON for scripts.
namespace decktag::dictionary_check {

// The problem as one JSON object on one line, without a line end:
// its kind, the index and name at fault, the other name it concerns,
// the names hidden, what keeps a name from being tagged, the message
// describe begins with, and the example cards.
std::string json(const CardDictionary& dictionary,
                 const DictionaryProblem& problem);
// The kind's name in the JSON object, for example "key out of order".
std::string_view kindName(DictionaryProblem::Kind kind);

}  // namespace decktag::dictionary_check

#endif  // DECKTAG_TOOLS_DICTIONARY_CHECK_JSON_H_
