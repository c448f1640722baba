#ifndef DECKTAG_PLATFORM_POSIX_FD_BYTE_OUTPUT_H_
#define DECKTAG_PLATFORM_POSIX_FD_BYTE_OUTPUT_H_

#include <string_view>

#include "platform/byte_output.h"

namespace decktag {

// Writes to an open file descriptor, standard output in the program.
// Partial writes and interrupted calls are carried on; any other
// failure (a closed pipe, a vanished terminal) drops the rest of the
// bytes, since the conversion must go on without its screen.
class FdByteOutput : public ByteOutput {
 public:
  explicit FdByteOutput(int fd) : fd_(fd) {}

  void write(std::string_view bytes) override;

 private:
  int fd_;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_POSIX_FD_BYTE_OUTPUT_H_
