/*
 * Blocking reads and a poll that returns at once share one descriptor.
 */
#include "platform/posix/posix_byte_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace decktag {

std::size_t PosixByteInput::read(char* buffer, std::size_t size) {
  for (;;) {
    ssize_t got = ::read(fd_, buffer, size);
    if (got < 0 && errno == EINTR) continue;
    // A failure gives 0, just as the end does.
    return got < 0 ? 0 : static_cast<std::size_t>(got);
  }
}

bool PosixByteInput::waiting() {
  pollfd input{fd_, POLLIN, 0};
  for (;;) {
    const int ready = ::poll(&input, 1, 0);
    if (ready < 0 && errno == EINTR) continue;
    // A closed pipe may report POLLHUP alone; read then returns 0 without waiting.
    return ready > 0 && (input.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
  }
}

}  // namespace decktag
