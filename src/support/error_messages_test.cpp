#include "support/error_messages.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/error_numbers.h"

namespace decktag {
namespace {

TEST(ErrorMessagesTest, KnownAndUnknownNumbers) {
  EXPECT_EQ(errorMessageText(62), "Input past end of file");
  EXPECT_EQ(errorMessageText(75), "Path/File access error");
  EXPECT_EQ(errorMessageText(5), "Illegal function call");
  EXPECT_EQ(errorMessageText(1), "Unprintable error");
  EXPECT_EQ(errorMessageText(255), "Unprintable error");
}

// Every error number the system raises has a text, and the table holds
// these numbers and no others.
TEST(ErrorMessagesTest, EveryErrorNumberHasAText) {
#define DECKTAG_ERROR_NUMBER(name, number, text) error::name,
  const std::vector<int> numbers = {DECKTAG_ERROR_LIST(DECKTAG_ERROR_NUMBER)};
#undef DECKTAG_ERROR_NUMBER
  for (int number : numbers) {
    EXPECT_NE(errorMessageText(number), "Unprintable error") << number;
  }
  // The table holds these numbers and no others.
  EXPECT_EQ(kErrorMessages.size(), numbers.size());
}

// Whatever lists the table, such as the manual page, lists each number
// once and in order.
TEST(ErrorMessagesTest, TableIsInAscendingOrderOfNumbers) {
  for (std::size_t i = 1; i < kErrorMessages.size(); ++i) {
    EXPECT_LT(kErrorMessages[i - 1].number, kErrorMessages[i].number)
        << kErrorMessages[i].text;
  }
}

}  // namespace
}  // namespace decktag
