#ifndef DECKTAG_PLATFORM_WINDOWS_WINDOWS_FILE_REPLACER_H_
#define DECKTAG_PLATFORM_WINDOWS_WINDOWS_FILE_REPLACER_H_

#include "platform/file_replacer.h"

namespace decktag {

// Replaces a file by writing a new file beside it, flushing it to the
// disk and putting it in the old one's place in one step (ReplaceFileW,
// or a rename with write-through where there is no old file), so that a
// reader opens the old file or the new one. A decktag run that has the
// old file open keeps reading it and does not stop the replacement. The
// old file's access rights are not copied: after a rename the new file
// has those a new file in its folder gets.
class WindowsFileReplacer : public FileReplacer {
 public:
  // Tells a directory apart by its attributes, a device or a pipe by
  // the name the system makes of it.
  bool mayReplace(const std::string& path) override;
  ReplaceResult replace(const std::string& path, std::string_view bytes,
                        std::optional<FileIdentity> mustNotBe) override;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_WINDOWS_WINDOWS_FILE_REPLACER_H_
