#ifndef DECKTAG_TESTING_SPLIT_INPUT_FILE_H_
#define DECKTAG_TESTING_SPLIT_INPUT_FILE_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/file_system.h"

namespace decktag {

// An input file whose reads in order stop once at `split`: the first
// hands out at most the bytes before it, the next ones the rest.
class SplitInputFile : public InputFile {
 public:
  SplitInputFile(std::string bytes, std::size_t split)
      : bytes_(std::move(bytes)), split_(split) {}

  PlatformResult<std::size_t> read(char* buffer, std::size_t size) override {
    const std::size_t end =
        position_ < split_ ? std::min(split_, bytes_.size()) : bytes_.size();
    const std::size_t n = std::min(size, end - position_);
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return n;
  }
  PlatformResult<std::size_t> readAt(std::uint64_t offset, char* buffer,
                                     std::size_t size) override {
    if (offset >= bytes_.size()) return std::size_t{0};
    const std::size_t n = std::min<std::size_t>(size, bytes_.size() - offset);
    std::memcpy(buffer, bytes_.data() + offset, n);
    return n;
  }
  FileIdentity identity() const override { return {}; }
  PlatformError close() override { return PlatformError::none(); }

 private:
  std::string bytes_;
  std::size_t split_;
  std::size_t position_ = 0;
};

}  // namespace decktag

#endif  // DECKTAG_TESTING_SPLIT_INPUT_FILE_H_
