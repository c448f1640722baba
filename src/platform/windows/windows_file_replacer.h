#ifndef DECKTAG_PLATFORM_WINDOWS_WINDOWS_FILE_REPLACER_H_
#define DECKTAG_PLATFORM_WINDOWS_WINDOWS_FILE_REPLACER_H_

#include "platform/file_replacer.h"

namespace decktag {

// Replaces a file by writing a new file beside it, flushing it to the
// disk and moving it over the old one in one step (MoveFileExW with
// write-through), so that a reader opens the old file or the new one.
class WindowsFileReplacer : public FileReplacer {
 public:
  // Tells a directory apart by its attributes.
  bool mayReplace(const std::string& path) override;
  PlatformError replace(const std::string& path, std::string_view bytes,
                        std::optional<FileIdentity> mustNotBe) override;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_WINDOWS_WINDOWS_FILE_REPLACER_H_
