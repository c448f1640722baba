#ifndef DECKTAG_SUPPORT_TEXT_INPUT_FILE_H_
#define DECKTAG_SUPPORT_TEXT_INPUT_FILE_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/file_system.h"

namespace decktag {

// Bytes held in memory, read as the file they would be, so that a deck
// text is read with decktag's own deck reader and a data file's bytes,
// once compared, are the very bytes loaded. The text must outlive the
// file; the identity is the file's the bytes were read from, if any.
class TextInputFile : public InputFile {
 public:
  explicit TextInputFile(std::string_view text, FileIdentity identity = {})
      : text_(text), identity_(identity) {}

  PlatformResult<std::size_t> read(char* buffer, std::size_t size) override;
  PlatformResult<std::size_t> readAt(std::uint64_t offset, char* buffer,
                                     std::size_t size) override;
  FileIdentity identity() const override { return identity_; }
  PlatformError close() override { return PlatformError::none(); }

 private:
  std::string_view text_;
  FileIdentity identity_;
  std::uint64_t position_ = 0;
};

}  // namespace decktag

#endif  // DECKTAG_SUPPORT_TEXT_INPUT_FILE_H_
