#ifndef DECKTAG_PLATFORM_POSIX_POSIX_FILE_SYSTEM_H_
#define DECKTAG_PLATFORM_POSIX_POSIX_FILE_SYSTEM_H_

#include <memory>
#include <optional>
#include <string>

#include "platform/file_system.h"

namespace decktag {

// The machine's own file system. Names are found as resolveFileName
// finds them, and the system's error codes become the run's error
// numbers by the role of the file (errno_mapping.h).
//
// The output deck is opened without being emptied; the writer cuts it
// at its first write-out. Before anything is opened or created, and
// again once it is open, the output deck is compared by device and
// inode with the file already open, so the card deck can never be
// opened for writing under another spelling, a symbolic link or a hard
// link.
class PosixFileSystem : public FileSystem {
 public:
  PlatformResult<std::unique_ptr<InputFile>> openForReading(
      const std::string& name, OpenRole role) override;
  PlatformResult<std::unique_ptr<OutputFile>> openForWriting(
      const std::string& name,
      std::optional<FileIdentity> alreadyOpen) override;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_POSIX_POSIX_FILE_SYSTEM_H_
