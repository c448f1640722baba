#ifndef DECKTAG_PLATFORM_POSIX_POSIX_BYTE_INPUT_H_
#define DECKTAG_PLATFORM_POSIX_POSIX_BYTE_INPUT_H_

#include "platform/byte_input.h"

namespace decktag {

// Reads an open file descriptor, standard input in the program.
// Interrupted calls are carried on; any other failure ends the stream.
class PosixByteInput : public ByteInput {
 public:
  explicit PosixByteInput(int fd) : fd_(fd) {}

  std::size_t read(char* buffer, std::size_t size) override;
  // Asked of poll with no time to wait.
  bool waiting() override;

 private:
  int fd_;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_POSIX_POSIX_BYTE_INPUT_H_
