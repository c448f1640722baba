/*
 * Prints the dictionary as a plain table, one row per name.
 */
#include "tools/dictionary_listing.h"

#include <iomanip>

#include "analysis/printable_name.h"
#include "dictionary/card_dictionary.h"

namespace decktag::dictionary_listing {

void write(const CardDictionary& dictionary, std::ostream& out) {
  // Indices run from 1 up to and including count().
  for (int i = 1; i <= dictionary.count(); ++i) {
    // setw holds for one value only, so it is repeated.
    out << std::setw(3) << i << ' ' << std::setw(3) << dictionary.keyLength(i)
        << "  " << printableName(dictionary.name(i)) << '\n';
  }
}

}  // namespace decktag::dictionary_listing
