#ifndef DECKTAG_TESTING_SCRIPTED_INPUT_FILE_H_
#define DECKTAG_TESTING_SCRIPTED_INPUT_FILE_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "platform/file_system.h"

namespace decktag {

// An input file that hands out its bytes in pieces of at most `piece`
// bytes, so that every byte can fall on a block boundary, and that can
// fail its reads from a given offset on. Reads in order and reads at an
// offset follow the same rules.
class ScriptedInputFile : public InputFile {
 public:
  ScriptedInputFile(std::string bytes, std::size_t piece)
      : bytes_(std::move(bytes)), piece_(piece) {}

  // Every read that starts at `offset` or later fails with error `number`.
  void failReadsFrom(std::uint64_t offset, int number) {
    failFrom_ = offset;
    failure_ = PlatformError(number);
  }
  // The read in order that would run past `offset` stops there once, so
  // that a block's end can fall on any byte.
  void stopOnceAt(std::uint64_t offset) { stopAt_ = offset; }
  // How many reads in order were asked for.
  int reads() const { return reads_; }

  PlatformResult<std::size_t> read(char* buffer, std::size_t size) override {
    ++reads_;
    if (position_ < stopAt_) {
      size = static_cast<std::size_t>(
          std::min<std::uint64_t>(size, stopAt_ - position_));
    }
    PlatformResult<std::size_t> got = readAt(position_, buffer, size);
    if (got.ok()) position_ += got.value();
    return got;
  }
  PlatformResult<std::size_t> readAt(std::uint64_t offset, char* buffer,
                                     std::size_t size) override {
    if (offset >= failFrom_) return failure_;
    if (offset >= bytes_.size()) return std::size_t{0};
    std::size_t n =
        std::min<std::size_t>({size, piece_, bytes_.size() - offset});
    std::memcpy(buffer, bytes_.data() + offset, n);
    return n;
  }
  FileIdentity identity() const override { return {}; }
  PlatformError close() override { return PlatformError::none(); }

 private:
  std::string bytes_;
  std::size_t piece_;
  std::uint64_t position_ = 0;
  std::uint64_t stopAt_ = 0;
  std::uint64_t failFrom_ = std::numeric_limits<std::uint64_t>::max();
  PlatformError failure_;
  int reads_ = 0;
};

}  // namespace decktag

#endif  // DECKTAG_TESTING_SCRIPTED_INPUT_FILE_H_
