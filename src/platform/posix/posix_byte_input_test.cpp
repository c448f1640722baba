#include "platform/posix/posix_byte_input.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace decktag {
namespace {

// A pipe as the language server's standard input: bytes are waiting
// once written and until read, and so is the end once the writer has
// gone; an empty pipe with its writer there has nothing waiting.
TEST(PosixByteInputTest, TellsWhetherAReadWouldWait) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  PosixByteInput input(ends[0]);
  EXPECT_FALSE(input.waiting());
  ASSERT_EQ(write(ends[1], "abc", 3), 3);
  EXPECT_TRUE(input.waiting());
  char buffer[8];
  EXPECT_EQ(input.read(buffer, sizeof buffer), 3u);
  EXPECT_FALSE(input.waiting());
  close(ends[1]);
  EXPECT_TRUE(input.waiting());
  EXPECT_EQ(input.read(buffer, sizeof buffer), 0u);
  close(ends[0]);
}

}  // namespace
}  // namespace decktag
