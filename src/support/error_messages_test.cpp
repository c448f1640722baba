#include "support/error_messages.h"

#include <gtest/gtest.h>

namespace decktag {
namespace {

TEST(ErrorMessagesTest, KnownAndUnknownNumbers) {
  EXPECT_EQ(errorMessageText(62), "Input past end of file");
  EXPECT_EQ(errorMessageText(75), "Path/File access error");
  EXPECT_EQ(errorMessageText(5), "Illegal function call");
  EXPECT_EQ(errorMessageText(1), "Unprintable error");
  EXPECT_EQ(errorMessageText(255), "Unprintable error");
}

}  // namespace
}  // namespace decktag
