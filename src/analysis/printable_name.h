#ifndef DECKTAG_ANALYSIS_PRINTABLE_NAME_H_
#define DECKTAG_ANALYSIS_PRINTABLE_NAME_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace decktag {

// A card name in double quotes, every byte that would not show plainly
// written as \xHH (a quote as \", a backslash as \\), so that blanks,
// control bytes and bytes from 128 up can all be seen.
std::string printableName(std::string_view name);

// The longest name a message shows whole.
constexpr std::size_t kShownNameLength = 40;

// A name for a message: printableName of it, or, for a name longer than
// kShownNameLength bytes, of its first kShownNameLength bytes followed
// by "..." and its length, so that a message stays one readable line.
std::string shortName(std::string_view name);

}  // namespace decktag

#endif  // DECKTAG_ANALYSIS_PRINTABLE_NAME_H_
