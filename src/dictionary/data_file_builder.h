#ifndef DECKTAG_DICTIONARY_DATA_FILE_BUILDER_H_
#define DECKTAG_DICTIONARY_DATA_FILE_BUILDER_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/card_dictionary.h"

// Makes a data file from a list of card names.
namespace decktag::data_file_builder {

// A names list that holds 500 names of the longest length, each with a
// CR LF, is no longer than this; a longer one cannot make a data file.
inline constexpr std::size_t kMaxListSize =
    CardDictionary::kMaxNames * (CardDictionary::kMaxNameLength + 2);

// The names of a names list, one per line, in order. A line ends with
// LF or CR LF; a last line without a line end is a name too, and an
// empty line is an empty name.
std::vector<std::string> splitNameList(std::string_view text);

// Why these names cannot make a data file that loads as exactly these
// names, or nothing when they can.
std::optional<std::string> whyRefused(const std::vector<std::string>& names);

// The data file: 80 header bytes, all 0 but for the name-table offset
// 80 at offset 72 and the name-table length at 76, both little-endian,
// then every name followed by one NUL.
std::string dataFileBytes(const std::vector<std::string>& names);

}  // namespace decktag::data_file_builder

#endif  // DECKTAG_DICTIONARY_DATA_FILE_BUILDER_H_
