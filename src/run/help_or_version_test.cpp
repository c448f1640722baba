/*
 * Checks which command tails count as an option, what each option's text holds on each system, and
 * how the refusal is worded. Most tests walk a table of cases and print the failing tail or
 * phrase. The Windows texts are compared after their line ends are brought back to line feeds, so
 * that one set of expectations serves both systems.
 */
#include "run/help_or_version.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/version.h"

namespace decktag {
namespace {

TEST(HelpOrVersionTest, OnlyTheFirstWordIsAnOption) {
  using Option = HelpOrVersion;
  struct Case {
    std::string tail;
    Option option;
  };
  // Blanks around a lone option are dropped, while a tab is part of the word, so "--help\t"
  // matches no spelling.
  const Case cases[] = {
      {"--help", Option::kHelp},
      {"-h", Option::kHelp},
      {"--version", Option::kVersion},
      {"  --help  ", Option::kHelp},
      // First but not alone, it is refused.
      {"--help OUT", Option::kFollowedByWords},
      {"-h  A B", Option::kFollowedByWords},
      {"--version --help", Option::kFollowedByWords},
      // Anywhere else it is a deck name.
      {"DECK --help", Option::kNone},
      {"DECK --version", Option::kNone},
      // Spelled otherwise, it is a word like any other.
      {"--HELP", Option::kNone},
      {"-H", Option::kNone},
      {"--versions", Option::kNone},
      {"-help", Option::kNone},
      {"--help\t", Option::kNone},
      {"", Option::kNone},
      {"   ", Option::kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(helpOrVersionOf(c.tail), c.option) << "'" << c.tail << "'";
  }
}

TEST(HelpOrVersionTest, TextsAreLinesOfTheirOwn) {
  const SystemKind posix = SystemKind::kPosix;
  EXPECT_EQ(helpOrVersionText(HelpOrVersion::kVersion, posix),
            versionText("decktag"));
  // Searching backwards from position 0 can match only at the start, so a result of 0 means that
  // the text begins with this prefix.
  EXPECT_EQ(versionText("decktag").rfind(
                "decktag " + std::string(kVersion) + "\nCopyright (c) ", 0),
            0u);
  // With an empty version the prefix check above could still pass.
  EXPECT_FALSE(kVersion.empty());
  const std::string usage = helpOrVersionText(HelpOrVersion::kHelp, posix);
  EXPECT_EQ(usage.rfind("Usage: decktag CARDDECK OUTPUT\n", 0), 0u);
  EXPECT_EQ(usage.back(), '\n');
  EXPECT_EQ(usage.find('\r'), std::string::npos);
  EXPECT_EQ(helpOrVersionText(HelpOrVersion::kNone, posix), "");
  EXPECT_EQ(helpOrVersionText(HelpOrVersion::kNone, SystemKind::kWindows), "");
  EXPECT_EQ(helpOrVersionText(HelpOrVersion::kFollowedByWords, posix), "");
}

// The second case has uneven blanks: "  -h   A  B " gives three words, less the option itself
// makes two, and the plural is used.
TEST(HelpOrVersionTest, WordsAfterAnOptionAreCountedInTheMessage) {
  const struct {
    std::string tail;
    std::string message;
  } cases[] = {
      {"--version x",
       "decktag: --version takes no arguments, given 1 argument\n"},
      {"  -h   A  B ", "decktag: -h takes no arguments, given 2 arguments\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(followedByWordsMessage(c.tail),
              c.message + "Run \"decktag --help\" for usage.\n")
        << c.tail;
  }
}

// The text of each system with its lines as LF lines.
std::string withLineFeeds(std::string text) {
  std::string lines;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a carriage return right before a line feed is dropped. A stray one stays in the result,
    // where the test below finds it.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    lines += text[i];
  }
  return lines;
}

// On Windows every line ends in CR LF, as decktag-dict's do there, and
// the usage speaks of Windows: its PATH, its exit statuses, the manual
// beside the program; of signals and man it says nothing.
TEST(HelpOrVersionTest, EachSystemIsToldOfItsOwnConventions) {
  struct Case {
    SystemKind system;
    std::vector<std::string> told;
    std::vector<std::string> untold;
  };
  const Case cases[] = {
      {SystemKind::kPosix,
       {"directory of PATH", "130 stopped with Ctrl-C", "128 + n",
        "stopped by signal n", "The manual: man decktag\n"},
       {"\r", ";", "129", "decktag.txt", "%ERRORLEVEL%"}},
      {SystemKind::kWindows,
       {"folder of PATH, whose entries are separated by \";\"",
        "%ERRORLEVEL% in cmd, $LASTEXITCODE in PowerShell",
        "130 stopped with Ctrl-C", "129 stopped by closing the\nconsole window",
        "143 stopped by logging off or shutting down",
        "decktag.txt, beside decktag.exe", "decktag-dict.txt", "user-guide.txt",
        "README.txt"},
       {"signal", "128 + n", "man decktag", "directory"}},
  };
  // The common part is cut from the POSIX usage and then looked for at the start of both usages,
  // which shows that Windows users read the same command line.
  const std::string posixUsage =
      helpOrVersionText(HelpOrVersion::kHelp, SystemKind::kPosix);
  const std::string commonPart =
      posixUsage.substr(0, posixUsage.find("The data file"));
  for (const Case& c : cases) {
    for (const HelpOrVersion option :
         {HelpOrVersion::kHelp, HelpOrVersion::kVersion}) {
      const std::string text = helpOrVersionText(option, c.system);
      const std::string lines = withLineFeeds(text);
      // Every line feed ends a line of the system's own kind.
      const std::size_t lineCount =
          static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
      // Each character withLineFeeds drops is one carriage return of a CR LF pair, so the
      // difference in size counts the pairs. "a\r\nb\r\n" has 6 characters and 4 afterwards: 2
      // pairs for 2 line feeds.
      const std::size_t crLfCount = text.size() - lines.size();
      EXPECT_EQ(crLfCount, c.system == SystemKind::kWindows ? lineCount : 0u);
      EXPECT_EQ(lines.find('\r'), std::string::npos);
      EXPECT_EQ(lines.back(), '\n');
      if (option == HelpOrVersion::kVersion) {
        EXPECT_EQ(lines, versionText("decktag"));
        // The phrases in the table belong to the usage, so the version text is done here.
        continue;
      }
      // The command line is the same on both.
      EXPECT_EQ(lines.rfind(commonPart, 0), 0u);
      // The search runs over the text with plain line feeds, so a phrase that spans a line break,
      // such as "closing the\nconsole window", is found on Windows too. Wrapping the usage anew
      // can therefore break a case.
      for (const std::string& told : c.told) {
        EXPECT_NE(lines.find(told), std::string::npos) << told;
      }
      // The whole usage is searched, the common part included, so a word forbidden for one system
      // cannot be used there either.
      for (const std::string& untold : c.untold) {
        EXPECT_EQ(lines.find(untold), std::string::npos) << untold;
      }
    }
  }
}

}  // namespace
}  // namespace decktag
