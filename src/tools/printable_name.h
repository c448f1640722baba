#ifndef DECKTAG_TOOLS_PRINTABLE_NAME_H_
#define DECKTAG_TOOLS_PRINTABLE_NAME_H_

#include <string>
#include <string_view>

namespace decktag {

// A card name in double quotes, every byte that would not show plainly
// written as \xHH (a quote as \", a backslash as \\), so that blanks,
// control bytes and bytes from 128 up can all be seen.
std::string printableName(std::string_view name);

}  // namespace decktag

#endif  // DECKTAG_TOOLS_PRINTABLE_NAME_H_
