/*
 * Serves reads from a byte string held in memory: read continues from the shared position and
 * moves it on, while readAt leaves it alone.
 */
#include "lsp/byte_string_file.h"

#include <algorithm>
#include <cstring>

namespace decktag {

PlatformResult<std::size_t> ByteStringFile::read(char* buffer,
                                                 std::size_t size) {
  PlatformResult<std::size_t> got = readAt(position_, buffer, size);
  position_ += got.value();
  return got;
}

PlatformResult<std::size_t> ByteStringFile::readAt(std::uint64_t offset,
                                                   char* buffer,
                                                   std::size_t size) {
  // This must come before the subtraction below, which would wrap for an offset past the end.
  if (offset >= bytes_.size()) return std::size_t{0};
  const std::size_t count = std::min<std::size_t>(
      size, bytes_.size() - static_cast<std::size_t>(offset));
  std::memcpy(buffer, bytes_.data() + offset, count);
  return count;
}

}  // namespace decktag
