#include "platform/posix/posix_byte_output.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/break_request.h"
#include "platform/posix/posix_file_system.h"

namespace decktag {

namespace {

// After a break, no more than a pipe or a terminal takes in one piece
// once it says it takes anything, so that the write does not wait.
constexpr std::size_t kPieceAfterBreak = 256;

}  // namespace

bool PosixByteOutput::broken() const {
  return breakRequest_ != nullptr && breakRequest_->requested();
}

int PosixByteOutput::waitLimit() {
  return broken() ? afterBreak_.millisecondsLeft() : -1;
}

bool PosixByteOutput::writable() {
  pollfd entry{fd_, POLLOUT, 0};
  for (;;) {
    const int limit = waitLimit();
    const int ready = ::poll(&entry, 1, limit);
    if (ready > 0) return true;
    if (ready == 0) {
      lossReason_ = "not taken in the time left after the break";
      return false;
    }
    if (errno != EINTR) {
      lossReason_ = std::strerror(errno);
      return false;
    }
    // Interrupted: by a break, which sets the limit, or by a stop or a
    // resize, after which the wait goes on.
  }
}

std::optional<FileIdentity> PosixByteOutput::identity() const {
  struct stat info;
  if (::fstat(fd_, &info) != 0 || S_ISCHR(info.st_mode)) return std::nullopt;
  return posixFileIdentity(info);
}

void PosixByteOutput::write(std::string_view bytes) {
  const std::size_t lost = writeAll(bytes);
  if (lost == 0) return;
  // The first failure is the one the user needs to hear of: the later
  // ones follow from it.
  if (loss_.bytes == 0) loss_.reason = lossReason_;
  loss_.bytes += lost;
}

std::size_t PosixByteOutput::writeAll(std::string_view bytes) {
  const char* next = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    std::size_t piece = left;
    if (broken()) {
      if (!writable()) return left;
      // Should the output take less than it said, the break's wake-ups
      // interrupt the write instead of letting it wait.
      piece = std::min(piece, kPieceAfterBreak);
    }
    ssize_t written = ::write(fd_, next, piece);
    // Interrupted by a signal: after a break the next round gives up.
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!writable()) return left;
      continue;
    }
    if (written <= 0) {
      lossReason_ = written < 0 ? std::strerror(errno) : "no byte taken";
      return left;
    }
    next += written;
    left -= static_cast<std::size_t>(written);
  }
  return 0;
}

}  // namespace decktag
