/*
 * Checks the refusal made from a single pass over a message's text: a table of texts that must be
 * refused or let through, then the exact wording for depth and for size. Several of the texts are
 * no valid JSON, which is enough here because the pass only counts brackets, commas and colons
 * outside strings.
 */
#include "lsp/message_limits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace decktag {
namespace {

using message_limits::kMaxDepth;

std::string nested(std::size_t depth, char open, char close) {
  return std::string(depth, open) + std::string(depth, close);
}

TEST(MessageLimitsTest, RefusesOnlyWhatIsBeyondTheLimits) {
  struct Case {
    const char* what;
    std::string text;
    bool refused;
  };
  // Values enough that their tree passes the budget, and one that stays
  // inside it.
  const std::size_t tooMany =
      message_limits::kBudget / message_limits::kBytesPerValue;
  // Each comma counts as one value. 268435456 / 80 gives 3355443 commas; with the bracket and the
  // starting one that is 3355445 values, above the 3313500 that fit in the room left beside the
  // text.
  std::string many(tooMany, ',');
  std::string fewer(tooMany / 2, ',');
  const std::vector<Case> cases = {
      {"arrays at the deepest", nested(kMaxDepth, '[', ']'), false},
      {"arrays one deeper", nested(kMaxDepth + 1, '[', ']'), true},
      {"objects one deeper", nested(kMaxDepth + 1, '{', '}'), true},
      {"brackets inside a string", '"' + nested(100000, '[', ']') + '"', false},
      {"an escaped quote keeps the string open",
       "\"\\\"" + nested(kMaxDepth + 1, '[', ']') + "\"", false},
      {"brackets after a string", "\"\\\\\"" + nested(kMaxDepth + 1, '[', ']'),
       true},
      {"unclosed arrays", std::string(kMaxDepth + 1, '['), true},
      {"values past the budget", "[" + many + "]", true},
      {"values inside the budget", "[" + fewer + "]", false},
      {"one long string", '"' + std::string(std::size_t{64} << 20, 'A') + '"',
       false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(message_limits::refusal(c.text).has_value(), c.refused) << c.what;
  }
}

TEST(MessageLimitsTest, RefusalSaysWhichLimit) {
  EXPECT_EQ(message_limits::refusal(nested(kMaxDepth + 1, '[', ']')),
            "the message nests arrays and objects deeper than 256");
  // Text as long as the budget is refused by its size alone, whatever its count.
  EXPECT_EQ(message_limits::refusal(std::string(message_limits::kBudget, ',')),
            "the values of the message would take more than 256 MiB");
}

}  // namespace
}  // namespace decktag
