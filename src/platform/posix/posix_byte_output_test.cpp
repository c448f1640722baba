#include "platform/posix/posix_byte_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "testing/fake_break_request.h"

namespace decktag {
namespace {

// However little a pipe takes at a time, every byte goes through. A
// pipe that another program has made non-blocking refuses bytes while
// it is full; they are waited for, not lost.
TEST(PosixByteOutputTest, EveryByteGoesThroughAPipeThatTakesLittleAtATime) {
  struct Case {
    const char* what;
    bool nonBlocking;
    int step;  // between the values of neighbouring bytes
    std::chrono::microseconds readerPause;
  };
  const Case cases[] = {
      {"blocking pipe", false, 7, std::chrono::microseconds(0)},
      {"non-blocking pipe read slowly", true, 13,
       std::chrono::microseconds(50)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    if (c.nonBlocking) {
      ASSERT_EQ(::fcntl(fds[1], F_SETFL, O_NONBLOCK), 0);
    }
    // Far more than a pipe holds, so the writes come back partial.
    std::string bytes(1 << 20, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      bytes[i] = static_cast<char>(i * c.step);
    }
    std::string received;
    std::thread reader([&] {
      char block[4096];
      ssize_t got;
      while ((got = ::read(fds[0], block, sizeof block)) > 0) {
        received.append(block, static_cast<std::size_t>(got));
        if (c.readerPause.count() > 0) {
          std::this_thread::sleep_for(c.readerPause);
        }
      }
    });
    {
      PosixByteOutput out(fds[1]);
      out.write(bytes);
      ::close(fds[1]);
    }
    reader.join();
    ::close(fds[0]);
    // Not EXPECT_EQ: a failure would print a megabyte twice.
    EXPECT_TRUE(received == bytes);
  }
}

// After a break, a pipe that nobody reads is not waited for: what it
// does not take is given up, and the write returns.
TEST(PosixByteOutputTest, AfterABreakAFullPipeIsGivenUp) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ASSERT_EQ(::fcntl(fds[1], F_SETFL, O_NONBLOCK), 0);
  const std::string block(4096, 'x');
  while (::write(fds[1], block.data(), block.size()) > 0) {
  }
  ASSERT_EQ(::fcntl(fds[1], F_SETFL, 0), 0);
  int full = 0;
  ASSERT_EQ(::ioctl(fds[0], FIONREAD, &full), 0);
  FakeBreakRequest breakRequest;
  breakRequest.requestAtLook = 1;
  PosixByteOutput out(fds[1], &breakRequest);
  out.write("*Break*");
  int after = 0;
  ASSERT_EQ(::ioctl(fds[0], FIONREAD, &after), 0);
  EXPECT_EQ(after, full);
  ::close(fds[0]);
  ::close(fds[1]);
}

TEST(PosixByteOutputTest, AFailingWriteIsGivenUp) {
  auto previous = ::signal(SIGPIPE, SIG_IGN);
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[0]);
  PosixByteOutput out(fds[1]);
  errno = 0;
  // Returns after the first refusal instead of trying for ever.
  out.write("nobody reads this");
  EXPECT_EQ(errno, EPIPE);
  ::close(fds[1]);
  ::signal(SIGPIPE, previous);
}

}  // namespace
}  // namespace decktag
