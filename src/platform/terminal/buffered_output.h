#ifndef DECKTAG_PLATFORM_TERMINAL_BUFFERED_OUTPUT_H_
#define DECKTAG_PLATFORM_TERMINAL_BUFFERED_OUTPUT_H_

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/byte_output.h"

namespace decktag {

// Gathers small writes into large ones, so that a redirected console
// costs one system call per buffer rather than one per item. Everything
// written reaches the target in the order written; a full buffer goes
// out at once, and a write larger than the buffer goes out whole.
class BufferedOutput final : public ByteOutput {
 public:
  static constexpr std::size_t kDefaultCapacity = std::size_t{64} * 1024;

  explicit BufferedOutput(ByteOutput& target,
                          std::size_t capacity = kDefaultCapacity);
  ~BufferedOutput() override;
  BufferedOutput(const BufferedOutput&) = delete;
  BufferedOutput& operator=(const BufferedOutput&) = delete;

  // The console writes a few bytes at a time: most writes leave room in
  // the buffer and are only copied.
  void write(std::string_view bytes) override {
    if (bytes.size() < capacity_ - size_) {
      copyIn(bytes);
      return;
    }
    writeFilling(bytes);
  }
  // `first`, then `second`, as two writes would give them: a line and
  // its line end, with one look at the room left for both.
  void write(std::string_view first, std::string_view second) {
    if (first.size() + second.size() < capacity_ - size_) {
      char* at = buffer_.get() + size_;
      size_ += first.size() + second.size();
      // The line end first, then the line: the line's copy is the last
      // step, and nothing waits for it to return.
      std::copy(second.begin(), second.end(), at + first.size());
      std::copy(first.begin(), first.end(), at);
      return;
    }
    writePairFilling(first, second);
  }
  void flush();
  // Whether the target has given up bytes; those still in the buffer
  // are not lost yet.
  bool failed() const override { return target_.failed(); }

 private:
  // Bytes that fit into the room left.
  void copyIn(std::string_view bytes) {
    std::copy(bytes.begin(), bytes.end(), buffer_.get() + size_);
    size_ += bytes.size();
  }
  // A write that fills the buffer or does not fit into it.
  void writeFilling(std::string_view bytes);
  // A pair that fills the buffer or does not fit into it, as its two
  // writes; out of line, so that a pair that fits saves no registers.
  [[gnu::noinline]] void writePairFilling(std::string_view first,
                                          std::string_view second);

  ByteOutput& target_;
  std::size_t capacity_;
  std::unique_ptr<char[]> buffer_;
  std::size_t size_ = 0;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_TERMINAL_BUFFERED_OUTPUT_H_
