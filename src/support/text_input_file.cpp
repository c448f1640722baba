/*
 * Serves reads from text in memory. Sequential reads go through the offset read and then advance
 * the position, which offset reads leave alone.
 */
#include "support/text_input_file.h"

#include <algorithm>

namespace decktag {

PlatformResult<std::size_t> TextInputFile::read(char* buffer,
                                                std::size_t size) {
  PlatformResult<std::size_t> got = readAt(position_, buffer, size);
  position_ += got.value();
  return got;
}

PlatformResult<std::size_t> TextInputFile::readAt(std::uint64_t offset,
                                                  char* buffer,
                                                  std::size_t size) {
  // Returning zero at or past the end also keeps the subtraction below from wrapping.
  if (offset >= text_.size()) return std::size_t{0};
  const std::size_t n = std::min<std::size_t>(
      size, text_.size() - static_cast<std::size_t>(offset));
  std::copy_n(text_.data() + offset, n, buffer);
  return n;
}

}  // namespace decktag
