/*
 * Passes on each read as it comes, short or not; a return of 0 means end of input or failure.
 */
#include "platform/posix/posix_byte_input.h"

#include <unistd.h>

#include <cerrno>

namespace decktag {

std::size_t PosixByteInput::read(char* buffer, std::size_t size) {
  for (;;) {
    ssize_t got = ::read(fd_, buffer, size);
    if (got < 0 && errno == EINTR) continue;
    return got < 0 ? 0 : static_cast<std::size_t>(got);
  }
}

}  // namespace decktag
