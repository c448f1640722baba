#ifndef DECKTAG_SUPPORT_TEXT_INPUT_FILE_H_
#define DECKTAG_SUPPORT_TEXT_INPUT_FILE_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/file_system.h"

namespace decktag {

// A deck text held in memory, read as the file it would be, so that the
// tools read it with decktag's own deck reader. The text must outlive
// the file.
class TextInputFile : public InputFile {
 public:
  explicit TextInputFile(std::string_view text) : text_(text) {}

  PlatformResult<std::size_t> read(char* buffer, std::size_t size) override;
  PlatformResult<std::size_t> readAt(std::uint64_t offset, char* buffer,
                                     std::size_t size) override;
  FileIdentity identity() const override { return {}; }
  PlatformError close() override { return PlatformError::none(); }

 private:
  std::string_view text_;
  std::uint64_t position_ = 0;
};

}  // namespace decktag

#endif  // DECKTAG_SUPPORT_TEXT_INPUT_FILE_H_
