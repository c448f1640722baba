#include "platform/posix/fd_byte_output.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

namespace decktag {
namespace {

TEST(FdByteOutputTest, WritesEverythingThroughAPipeThatTakesLittleAtATime) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  // Far more than a pipe holds, so the writes come back partial.
  std::string bytes(1 << 20, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = static_cast<char>(i * 7);
  }
  std::string received;
  std::thread reader([&] {
    char block[4096];
    ssize_t got;
    while ((got = ::read(fds[0], block, sizeof block)) > 0) {
      received.append(block, static_cast<std::size_t>(got));
    }
  });
  {
    FdByteOutput out(fds[1]);
    out.write(bytes);
    ::close(fds[1]);
  }
  reader.join();
  ::close(fds[0]);
  EXPECT_EQ(received, bytes);
}

TEST(FdByteOutputTest, AFailingWriteIsGivenUp) {
  auto previous = ::signal(SIGPIPE, SIG_IGN);
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[0]);
  FdByteOutput out(fds[1]);
  errno = 0;
  // Returns after the first refusal instead of trying for ever.
  out.write("nobody reads this");
  EXPECT_EQ(errno, EPIPE);
  ::close(fds[1]);
  ::signal(SIGPIPE, previous);
}

}  // namespace
}  // namespace decktag
