/*
 * The slower paths of the buffer, for writes that fill it or exceed its room; between calls at
 * least one byte stays free.
 */
#include "platform/terminal/buffered_output.h"

namespace decktag {

BufferedOutput::BufferedOutput(ByteOutput& target, std::size_t capacity)
    : target_(target),
      capacity_(capacity > 0 ? capacity : 1),
      buffer_(new char[capacity_]) {}

BufferedOutput::~BufferedOutput() { flush(); }

void BufferedOutput::writeFilling(std::string_view bytes) {
  if (bytes.size() > capacity_ - size_) {
    flush();
    // With capacity 4 and "ab" held, "cdefg" first sends "ab" on, then goes out whole: copied in,
    // its 5 bytes would overrun the buffer.
    if (bytes.size() >= capacity_) {
      target_.write(bytes);
      return;
    }
  }
  std::copy(bytes.begin(), bytes.end(), buffer_.get() + size_);
  size_ += bytes.size();
  if (size_ == capacity_) flush();
}

void BufferedOutput::writePairFilling(std::string_view first,
                                      std::string_view second) {
  write(first);
  write(second);
}

void BufferedOutput::flush() {
  if (size_ == 0) return;
  // Emptied first: whatever the target does with the bytes, they are
  // not handed to it twice.
  const std::size_t size = size_;
  size_ = 0;
  target_.write(std::string_view(buffer_.get(), size));
}

}  // namespace decktag
