#ifndef DECKTAG_PLATFORM_WINDOWS_WINDOWS_FILE_SYSTEM_H_
#define DECKTAG_PLATFORM_WINDOWS_WINDOWS_FILE_SYSTEM_H_

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_system.h"
#include "platform/file_waits.h"

namespace decktag {

// The Windows file system. Names go to the system as they are, drive
// letters and "\" or "/" included, and its own rules of case apply.
// Every file is read and written in binary: no byte is added, dropped
// or changed on the way.
//
// The card deck and the data file are opened so that nobody can write
// them while the run reads them, though they may be replaced or
// deleted; the data file search's probe shares with writers as well,
// so that it finds the data file even when it is the output deck under
// another name (and the run refuses it as that). A data file that another
// program writes, or holds with sharing that refuses the run's second
// open, fails the probe as in use (error 70), so that the search passes
// it over. The output deck is opened without being emptied; the writer
// cuts it at its first write-out. Before anything is opened or created,
// and again once it is open, the output deck is compared by volume
// serial number and file index with the file already open, so the card
// deck can never be opened for writing under another spelling, a short
// name or a hard link.
//
// A read of a pipe that waits is given up when the break request of its
// waits has been requested (its handler cancels the wait; see
// WindowsBreakRequest).
class WindowsFileSystem : public FileSystem {
 public:
  // A read of a pipe tells `waits` before it waits for its bytes.
  explicit WindowsFileSystem(FileWaits waits = FileWaits())
      : waits_(std::move(waits)),
        writing_(std::make_shared<std::vector<FileIdentity>>()) {}

  PlatformResult<std::unique_ptr<InputFile>> openForReading(
      const std::string& name, OpenRole role) override;
  PlatformResult<std::unique_ptr<OutputFile>> openForWriting(
      const std::string& name,
      std::optional<FileIdentity> alreadyOpen) override;

 private:
  FileWaits waits_;
  // The disk files open for writing through this file system, one entry
  // for each open: the search's probe tells the run's own output deck,
  // which it lets write beside it, from a file another program writes.
  std::shared_ptr<std::vector<FileIdentity>> writing_;
};

// The identity of the file a name leads to now, whatever sharing it is
// open with; nothing when there is no such file.
std::optional<FileIdentity> windowsFileIdentity(const std::string& name);

// The identity of the disk file open as `handle`; nothing for a
// console, a pipe or a device such as NUL, which keeps no bytes.
std::optional<FileIdentity> windowsDiskFileIdentity(void* handle);

// What follows the prefix of a name that goes to the system as it stands
// ("\\?\", so that it may be longer than 260 characters, or name a share
// as "\\?\UNC\server\share\...") or into the device namespace ("\\.\");
// a name without either prefix is given back whole.
std::string_view afterDevicePrefix(std::string_view name);

// Wildcards, NUL bytes and a ":" anywhere but after a drive letter are
// refused before the system sees the name: a NUL would cut the name
// short, and a ":" names a stream hidden inside another file. After a
// "\\?\" or "\\.\" prefix the same holds for the rest of the name.
bool acceptableWindowsName(const std::string& name);

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_WINDOWS_WINDOWS_FILE_SYSTEM_H_
