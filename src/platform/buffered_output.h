#ifndef DECKTAG_PLATFORM_BUFFERED_OUTPUT_H_
#define DECKTAG_PLATFORM_BUFFERED_OUTPUT_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/byte_output.h"

namespace decktag {

// Gathers small writes into large ones, so that a redirected console
// costs one system call per buffer rather than one per item. Everything
// written reaches the target in the order written.
class BufferedOutput : public ByteOutput {
 public:
  static constexpr std::size_t kDefaultCapacity = 64 * 1024;

  explicit BufferedOutput(ByteOutput& target,
                          std::size_t capacity = kDefaultCapacity);
  ~BufferedOutput() override;

  void write(std::string_view bytes) override;
  void flush();

 private:
  ByteOutput& target_;
  std::size_t capacity_;
  std::string buffer_;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_BUFFERED_OUTPUT_H_
