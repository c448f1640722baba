#ifndef DECKTAG_LSP_BYTE_STRING_FILE_H_
#define DECKTAG_LSP_BYTE_STRING_FILE_H_

#include <string>

#include "platform/file_system.h"

namespace decktag {

// A data file's bytes, read once, as a file to load the dictionary
// from: what was compared is what is loaded.
class ByteStringFile : public InputFile {
 public:
  ByteStringFile(const std::string& bytes, FileIdentity identity)
      : bytes_(bytes), identity_(identity) {}

  PlatformResult<std::size_t> read(char* buffer, std::size_t size) override;
  PlatformResult<std::size_t> readAt(std::uint64_t offset, char* buffer,
                                     std::size_t size) override;
  FileIdentity identity() const override { return identity_; }
  PlatformError close() override { return PlatformError::none(); }

 private:
  const std::string& bytes_;
  FileIdentity identity_;
  std::size_t position_ = 0;
};

}  // namespace decktag

#endif  // DECKTAG_LSP_BYTE_STRING_FILE_H_
