#ifndef DECKTAG_TESTING_STRING_BYTE_INPUT_H_
#define DECKTAG_TESTING_STRING_BYTE_INPUT_H_

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/byte_input.h"

namespace decktag {

// Hands out the bytes of a string in pieces of at most `piece` bytes,
// as a pipe hands out what has arrived so far.
class StringByteInput : public ByteInput {
 public:
  explicit StringByteInput(std::string bytes, std::size_t piece = 1 << 20)
      : bytes_(std::move(bytes)), piece_(piece) {}

  std::size_t read(char* buffer, std::size_t size) override {
    const std::size_t count =
        std::min({size, piece_, bytes_.size() - position_});
    std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    return count;
  }
  // The bytes are all there from the start, as if the writer had sent
  // them all before the reader began.
  bool waiting() override { return true; }

 private:
  std::string bytes_;
  std::size_t piece_;
  std::size_t position_ = 0;
};

}  // namespace decktag

#endif  // DECKTAG_TESTING_STRING_BYTE_INPUT_H_
