#ifndef DECKTAG_PLATFORM_FILE_REPLACER_H_
#define DECKTAG_PLATFORM_FILE_REPLACER_H_

#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/platform_error.h"

namespace decktag {

// Writes a whole file so that a reader sees the old file or the new one
// and never a part of either: decktag may be loading a data file at the
// very moment decktag-dict rebuilds it.
class FileReplacer {
 public:
  virtual ~FileReplacer() = default;

  // Makes `bytes` the contents of the file named exactly `path`: they
  // are written to a new file in the same directory, brought to the disk
  // and then given the name. On any failure the file is as it was and
  // nothing else is left behind. Fails with error 55 before anything is
  // made when `path` leads to the file `mustNotBe`.
  virtual PlatformError replace(const std::string& path, std::string_view bytes,
                                std::optional<FileIdentity> mustNotBe) = 0;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_FILE_REPLACER_H_
