#ifndef DECKTAG_TOOLS_DICTIONARY_LISTING_H_
#define DECKTAG_TOOLS_DICTIONARY_LISTING_H_

#include <ostream>

namespace decktag {
class CardDictionary;
}  // namespace decktag

namespace decktag::dictionary_listing {

// One line per name, in dictionary order: its card index, its key
// length and the name in printable form.
void write(const CardDictionary& dictionary, std::ostream& out);

}  // namespace decktag::dictionary_listing

#endif  // DECKTAG_TOOLS_DICTIONARY_LISTING_H_
