#include "run/help_or_version.h"

#include <gtest/gtest.h>

#include <string>

#include "support/version.h"

namespace decktag {
namespace {

TEST(HelpOrVersionTest, OnlyTheFirstWordIsAnOption) {
  using Option = HelpOrVersion;
  struct Case {
    std::string tail;
    Option option;
  };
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
  EXPECT_EQ(helpOrVersionText(HelpOrVersion::kVersion), versionText("decktag"));
  EXPECT_EQ(versionText("decktag").rfind(
                "decktag " + std::string(kVersion) + "\nCopyright (c) ", 0),
            0u);
  EXPECT_FALSE(kVersion.empty());
  const std::string usage = helpOrVersionText(HelpOrVersion::kHelp);
  EXPECT_EQ(usage.rfind("Usage: decktag CARDDECK OUTPUT\n", 0), 0u);
  EXPECT_EQ(usage.back(), '\n');
  EXPECT_EQ(usage.find('\r'), std::string::npos);
  EXPECT_EQ(helpOrVersionText(HelpOrVersion::kNone), "");
  EXPECT_EQ(helpOrVersionText(HelpOrVersion::kFollowedByWords), "");
}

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

}  // namespace
}  // namespace decktag
