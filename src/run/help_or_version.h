#ifndef DECKTAG_RUN_HELP_OR_VERSION_H_
#define DECKTAG_RUN_HELP_OR_VERSION_H_

#include <string>
#include <string_view>

namespace decktag {

// The options a user tries first: --help (or -h) and --version. Each is
// one only as the one and only word of the command line; in any other
// place it is a deck name like every other word, so no rule of the
// command line changes.
enum class HelpOrVersion { kNone, kHelp, kVersion };

// The option the command tail (the arguments joined by single spaces)
// asks for, if any. Options are spelled in lower case.
HelpOrVersion helpOrVersionOf(std::string_view commandTail);

// What the option writes to standard output: the short usage, or the
// version line. Empty for kNone.
std::string helpOrVersionText(HelpOrVersion option);

}  // namespace decktag

#endif  // DECKTAG_RUN_HELP_OR_VERSION_H_
