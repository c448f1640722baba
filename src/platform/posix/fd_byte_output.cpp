/*
 * Pushes bytes to a descriptor in a loop that advances past whatever each call accepted.
 */
#include "platform/posix/fd_byte_output.h"

#include <unistd.h>

#include <cerrno>

namespace decktag {

void FdByteOutput::write(std::string_view bytes) {
  const char* next = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t written = ::write(fd_, next, left);
    if (written < 0 && errno == EINTR) continue;
    // Zero also gives up, since retrying it could loop for ever.
    if (written <= 0) return;
    next += written;
    left -= static_cast<std::size_t>(written);
  }
}

}  // namespace decktag
