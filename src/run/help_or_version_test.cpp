/*
 * Checks the option matching against a table of command tails, then the form of the texts that
 * answer them. Both functions depend on their argument alone, so the cases need no fixture and
 * their order does not matter.
 */
#include "run/help_or_version.h"

#include <gtest/gtest.h>

#include <string>

#include "support/version.h"

namespace decktag {
namespace {

TEST(HelpOrVersionTest, OnlyTheOneAndOnlyWordIsAnOption) {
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
      // Anywhere else it is a deck name.
      {"--help OUT", Option::kNone},
      {"DECK --help", Option::kNone},
      {"--version --help", Option::kNone},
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
    // The quotes make leading and trailing blanks visible when a case fails.
    EXPECT_EQ(helpOrVersionOf(c.tail), c.option) << "'" << c.tail << "'";
  }
}

TEST(HelpOrVersionTest, TextsAreLinesOfTheirOwn) {
  EXPECT_EQ(helpOrVersionText(HelpOrVersion::kVersion),
            "decktag " + std::string(kVersion) + "\n");
  EXPECT_FALSE(kVersion.empty());
  const std::string usage = helpOrVersionText(HelpOrVersion::kHelp);
  // Searching backwards from position 0 can match only at the very start, so this tests a prefix
  // without scanning the rest of the text.
  EXPECT_EQ(usage.rfind("Usage: decktag CARDDECK OUTPUT\n", 0), 0u);
  EXPECT_EQ(usage.back(), '\n');
  EXPECT_EQ(usage.find('\r'), std::string::npos);
  EXPECT_EQ(helpOrVersionText(HelpOrVersion::kNone), "");
}

}  // namespace
}  // namespace decktag
