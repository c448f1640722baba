#ifndef DECKTAG_PLATFORM_BYTE_INPUT_H_
#define DECKTAG_PLATFORM_BYTE_INPUT_H_

#include <cstddef>

namespace decktag {

// A stream of bytes read as they come: standard input of the language
// server in the program, a string in tests.
class ByteInput {
 public:
  virtual ~ByteInput() = default;
  // Reads up to `size` bytes, waiting for at least one. 0 when the
  // stream has ended or cannot be read any more: the reader has nothing
  // more to wait for either way.
  virtual std::size_t read(char* buffer, std::size_t size) = 0;
  // Whether a read would return at once, without waiting: bytes have
  // come that were not read yet, or the stream has ended. False where
  // that cannot be told.
  virtual bool waiting() = 0;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_BYTE_INPUT_H_
