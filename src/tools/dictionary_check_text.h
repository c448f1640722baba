#ifndef DECKTAG_TOOLS_DICTIONARY_CHECK_TEXT_H_
#define DECKTAG_TOOLS_DICTIONARY_CHECK_TEXT_H_

#include <string>

#include "tools/dictionary_check.h"

// The problems the check finds, in words.
namespace decktag::dictionary_check {

// The problem in words, each line ended by a line feed: what it is and,
// on a line of its own, the example card and what decktag does with it.
std::string describe(const CardDictionary& dictionary,
                     const DictionaryProblem& problem);
// The problem itself without its example cards, as describe begins.
std::string statement(const CardDictionary& dictionary,
                      const DictionaryProblem& problem);

}  // namespace decktag::dictionary_check

#endif  // DECKTAG_TOOLS_DICTIONARY_CHECK_TEXT_H_
