#ifndef DECKTAG_PLATFORM_POSIX_POSIX_FILE_REPLACER_H_
#define DECKTAG_PLATFORM_POSIX_POSIX_FILE_REPLACER_H_

#include "platform/file_replacer.h"

namespace decktag {

// Replaces a file by writing a temporary file beside it, flushing it to
// the disk with fsync and renaming it over the old one. The new file
// takes the old one's permission bits, or those a new file gets, and
// the old one's owner and group where the process may give files away
// (as root). A symbolic link is followed: the file it leads to is replaced. A
// signal that ends the program meanwhile removes the temporary file first
// (temporary_file.h), so the old file stays and nothing else is left.
class PosixFileReplacer : public FileReplacer {
 public:
  // Ignores SIGXFSZ for the process, so that a file-size limit fails the
  // write (the disk is full as far as the file is concerned) instead of
  // ending the process with the temporary file left behind.
  PosixFileReplacer();

  bool mayReplace(const std::string& path) override;
  ReplaceResult replace(const std::string& path, std::string_view bytes,
                        std::optional<FileIdentity> mustNotBe) override;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_POSIX_POSIX_FILE_REPLACER_H_
