/*
 * Gathers bytes in a string and passes them on in one write.
 */
#include "platform/buffered_output.h"

namespace decktag {

BufferedOutput::BufferedOutput(ByteOutput& target, std::size_t capacity)
    : target_(target), capacity_(capacity) {
  buffer_.reserve(capacity_);
}

// The last bytes go out here, so the target must outlive this object.
BufferedOutput::~BufferedOutput() { flush(); }

void BufferedOutput::write(std::string_view bytes) {
  buffer_.append(bytes);
  if (buffer_.size() >= capacity_) flush();
}

void BufferedOutput::flush() {
  if (buffer_.empty()) return;
  target_.write(buffer_);
  buffer_.clear();
}

}  // namespace decktag
