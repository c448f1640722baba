#include "support/memory_reserve.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <new>
#include <vector>

#include "testing/sanitized_build.h"

namespace decktag {
namespace {

// Asks for `size` bytes through a vector whose storage is seen from
// outside, so that no compiler may leave the unused request out.
void allocate(std::size_t size) {
  std::vector<char> bytes(size);
  char* volatile seen = bytes.data();
  (void)seen;
}

// A request that no allocator can meet fails as std::bad_alloc, once the
// reserve has been given up for it, and a later one fails as well.
TEST(MemoryReserveTest, FailedAllocationGivesUpTheReserveAndThrows) {
  if (kSanitizedBuild) {
    GTEST_SKIP() << "the sanitizer's allocator never fails a request";
  }
  ASSERT_TRUE(memory_reserve::install());
  EXPECT_TRUE(memory_reserve::held());
  const std::size_t impossible = std::numeric_limits<std::ptrdiff_t>::max();
  EXPECT_THROW(allocate(impossible / 2), std::bad_alloc);
  EXPECT_FALSE(memory_reserve::held());
  EXPECT_THROW(allocate(impossible / 2), std::bad_alloc);
  EXPECT_EQ(std::get_new_handler(), nullptr);
}

}  // namespace
}  // namespace decktag
