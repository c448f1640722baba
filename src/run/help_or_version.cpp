/*
 * Finds out whether the command tail opens with an option and builds the text that answers or
 * refuses it. The tail is cut into words at blanks, the first word is matched against the known
 * spellings, and the presence of further words turns a match into a refusal. Nothing is printed or
 * kept here: the caller passes the result to the text builder, or the same tail to the message
 * builder, which cuts it again.
 */
#include "run/help_or_version.h"

#include <vector>

#include "support/version.h"

namespace decktag {

namespace {

// Goes before either system's own usage, so it ends with a blank line to part the two. The text
// has bare line feeds, which inLinesOf turns into the system's line ends.
constexpr std::string_view kUsageLines =
    "Usage: decktag CARDDECK OUTPUT\n"
    "       decktag --help | -h | --version\n"
    "\n"
    "Tags every card of the card deck CARDDECK with its card type and\n"
    "writes the tagged deck, one 98-column record per card, to the output\n"
    "deck OUTPUT, which gets the extension .QEL when its name has no \".\".\n"
    "Both names are taken in upper case.\n"
    "\n";

// The tests take all that stands before "The data file" as the part common to both systems, so
// this text has to begin with those words.
constexpr std::string_view kPosixUsage =
    "The data file VELTRA.FND is looked for in the working directory, then\n"
    "in each directory of PATH.\n"
    "\n"
    "Exit status: 0 the whole card deck was converted, 1 the run ended on\n"
    "an error (eleven words or more on the command line are error 9), 2 a\n"
    "message about the command line, 3 the whole card deck was converted\n"
    "but standard output lost screen text, 130 stopped with Ctrl-C,\n"
    "128 + n stopped by signal n.\n"
    "\n"
    "The manual: man decktag\n";

// Windows has no man and no signals: the zip holds the manual pages as
// text beside the programs, and the console's events end a run.
constexpr std::string_view kWindowsUsage =
    "The data file VELTRA.FND is looked for in the working folder, then in\n"
    "each folder of PATH, whose entries are separated by \";\".\n"
    "\n"
    "Exit status (%ERRORLEVEL% in cmd, $LASTEXITCODE in PowerShell): 0 the\n"
    "whole card deck was converted, 1 the run ended on an error (eleven\n"
    "words or more on the command line are error 9), 2 a message about the\n"
    "command line, 3 the whole card deck was converted but standard output\n"
    "lost screen text, 130 stopped with Ctrl-C, 129 stopped by closing the\n"
    "console window, 143 stopped by logging off or shutting down.\n"
    "\n"
    "The manual: decktag.txt, beside decktag.exe (and decktag-dict.txt\n"
    "for decktag-dict.exe); the user's guide: user-guide.txt; a first\n"
    "run: README.txt.\n";

// Lines end as the system's text files end theirs: CR LF on Windows,
// as the C library writes decktag-dict's.
std::string inLinesOf(SystemKind system, std::string_view text) {
  if (system == SystemKind::kPosix) return std::string(text);
  std::string lines;
  for (const char c : text) {
    // "A\nB\n" becomes "A\r\nB\r\n". A carriage return already in the text would be doubled, so
    // the texts passed in hold none.
    if (c == '\n') lines += '\r';
    lines += c;
  }
  return lines;
}

// The words of the command tail, which blanks alone part, as decktag's
// command line parts them.
std::vector<std::string_view> wordsOf(std::string_view commandTail) {
  // The words are views into the tail and are valid only as long as its characters are.
  std::vector<std::string_view> words;
  std::size_t start = commandTail.find_first_not_of(' ');
  while (start != std::string_view::npos) {
    const std::size_t end = commandTail.find(' ', start);
    // For the last word `end` is npos; the length is then too large and substr cuts it at the end
    // of the tail, and the next search finds nothing, which ends the loop. In "  -h   A" the words
    // start at 2 and 7.
    words.push_back(commandTail.substr(start, end - start));
    start = commandTail.find_first_not_of(' ', end);
  }
  return words;
}

HelpOrVersion optionOf(std::string_view word) {
  if (word == "--help" || word == "-h") return HelpOrVersion::kHelp;
  if (word == "--version") return HelpOrVersion::kVersion;
  return HelpOrVersion::kNone;
}

}  // namespace

HelpOrVersion helpOrVersionOf(std::string_view commandTail) {
  const std::vector<std::string_view> words = wordsOf(commandTail);
  if (words.empty()) return HelpOrVersion::kNone;
  const HelpOrVersion option = optionOf(words.front());
  // Further words matter only after an option; two deck names give kNone.
  if (option != HelpOrVersion::kNone && words.size() > 1) {
    return HelpOrVersion::kFollowedByWords;
  }
  return option;
}

std::string followedByWordsMessage(std::string_view commandTail) {
  const std::vector<std::string_view> words = wordsOf(commandTail);
  if (words.empty()) return {};
  // The check for no words keeps this unsigned subtraction from wrapping round.
  const std::size_t others = words.size() - 1;
  return "decktag: " + std::string(words.front()) +
         " takes no arguments, given " + std::to_string(others) +
         (others == 1 ? " argument\n" : " arguments\n") +
         "Run \"decktag --help\" for usage.\n";
}

std::string helpOrVersionText(HelpOrVersion option, SystemKind system) {
  switch (option) {
    case HelpOrVersion::kHelp:
      // The two parts are joined before the line ends are converted, so both get the same kind.
      return inLinesOf(system, std::string(kUsageLines) +
                                   std::string(system == SystemKind::kWindows
                                                   ? kWindowsUsage
                                                   : kPosixUsage));
    case HelpOrVersion::kVersion:
      return inLinesOf(system, versionText("decktag"));
    case HelpOrVersion::kNone:
    case HelpOrVersion::kFollowedByWords:
      break;
  }
  return {};
}

}  // namespace decktag
