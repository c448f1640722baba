#ifndef DECKTAG_RUN_HELP_OR_VERSION_H_
#define DECKTAG_RUN_HELP_OR_VERSION_H_

#include <string>
#include <string_view>

#include "platform/system_kind.h"

namespace decktag {

// The options a user tries first: --help (or -h) and --version. Each is
// one only as the first word of the command line, and answered only as
// the one and only word: followed by other words it is refused with a
// message that says so, since a deck named "--version" is far less
// likely than a mistyped request. In any later place it is a name like
// every other word, so no rule of the command line changes.
enum class HelpOrVersion { kNone, kHelp, kVersion, kFollowedByWords };

// The option the command tail (the arguments joined by single spaces)
// asks for, if any. Options are spelled in lower case.
HelpOrVersion helpOrVersionOf(std::string_view commandTail);

// What the option writes to standard output on a system of the kind
// given: the short usage, which speaks of that system, or the version
// with its copyright and licence, each line ended as the system's text
// files end theirs. Empty for kNone and kFollowedByWords.
std::string helpOrVersionText(HelpOrVersion option, SystemKind system);

// What decktag says on standard error for an option followed by other
// words in the command tail: which option, how many words follow it,
// and where the usage is.
std::string followedByWordsMessage(std::string_view commandTail);

}  // namespace decktag

#endif  // DECKTAG_RUN_HELP_OR_VERSION_H_
