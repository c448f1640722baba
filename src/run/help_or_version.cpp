#include "run/help_or_version.h"

#include "support/version.h"

namespace decktag {

namespace {

constexpr std::string_view kUsage =
    "Usage: decktag CARDDECK OUTPUT\n"
    "       decktag --help | -h | --version\n"
    "\n"
    "Tags every card of the card deck CARDDECK with its card type and\n"
    "writes the tagged deck, one 98-column record per card, to the output\n"
    "deck OUTPUT, which gets the extension .QEL when its name has no \".\".\n"
    "Both names are taken in upper case.\n"
    "\n"
    "The data file VELTRA.FND is looked for in the working directory, then\n"
    "in each directory of PATH.\n"
    "\n"
    "Exit status: 0 the whole card deck was converted, 1 the run ended on\n"
    "an error (eleven words or more on the command line are error 9), 2 a\n"
    "message about the command line, 3 the whole card deck was converted\n"
    "but standard output lost screen text, 130 stopped with Ctrl-C,\n"
    "128 + n stopped by signal n.\n"
    "\n"
#ifdef _WIN32
    // Windows has no man: the zip holds the manual pages as text beside
    // the programs.
    "The manual: decktag.txt, beside decktag.exe (and decktag-dict.txt\n"
    "for decktag-dict.exe); the user's guide: user-guide.txt.\n";
#else
    "The manual: man decktag\n";
#endif

}  // namespace

HelpOrVersion helpOrVersionOf(std::string_view commandTail) {
  const std::size_t first = commandTail.find_first_not_of(' ');
  if (first == std::string_view::npos) return HelpOrVersion::kNone;
  const std::size_t last = commandTail.find_last_not_of(' ');
  const std::string_view word = commandTail.substr(first, last - first + 1);
  if (word == "--help" || word == "-h") return HelpOrVersion::kHelp;
  if (word == "--version") return HelpOrVersion::kVersion;
  return HelpOrVersion::kNone;
}

std::string helpOrVersionText(HelpOrVersion option) {
  switch (option) {
    case HelpOrVersion::kHelp:
      return std::string(kUsage);
    case HelpOrVersion::kVersion:
      return "decktag " + std::string(kVersion) + "\n";
    case HelpOrVersion::kNone:
      break;
  }
  return {};
}

}  // namespace decktag
