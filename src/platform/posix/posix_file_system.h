#ifndef DECKTAG_PLATFORM_POSIX_POSIX_FILE_SYSTEM_H_
#define DECKTAG_PLATFORM_POSIX_POSIX_FILE_SYSTEM_H_

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/file_system.h"
#include "platform/file_waits.h"

struct stat;

namespace decktag {

// The machine's own file system. Names are found as resolveFileName
// finds them, and the system's error codes become the run's error
// numbers by the role of the file (posix_error_mapping.h).
//
// The output deck is opened without being emptied; the writer cuts it
// at its first write-out. Before anything is opened or created, and
// again once it is open, the output deck is compared by device and
// inode with the file already open, so the card deck can never be
// opened for writing under another spelling, a symbolic link or a hard
// link.
//
// An open or a read that waits is given up when the break request of
// its waits has been requested, and a write-out to the output deck that
// waits when an end signal comes meanwhile (see PosixBreakRequest).
// Regular files are held with advisory locks while open, both
// whole-file locks and record locks: the output deck exclusively, the
// others shared; a file that another run or program holds with a lock
// of either kind is error 70.
class PosixFileSystem : public FileSystem {
 public:
  enum class Names {
    // The run's decks and data file: found in either case.
    kDeckNames,
    // Exactly as given, as a Unix tool takes them.
    kExact,
  };

  enum class Wildcards {
    // A name with "*" or "?" is refused (error 64), as decktag's names.
    kRefused,
    // Taken as the characters they are: the caller has refused them in
    // the part of the name that its user gave, and the rest names a
    // folder that is there, whatever its name holds.
    kRefusedByTheCaller,
  };

  // A read of a pipe or a terminal tells `waits` before it waits for
  // its bytes, and so does a waiting open or read that was interrupted
  // by anything but a break (the process went on after a stop, the
  // terminal was resized).
  explicit PosixFileSystem(Names names = Names::kDeckNames,
                           FileWaits waits = FileWaits(),
                           Wildcards wildcards = Wildcards::kRefused)
      : names_(names), waits_(std::move(waits)), wildcards_(wildcards) {}

  PlatformResult<std::unique_ptr<InputFile>> openForReading(
      const std::string& name, OpenRole role) override;
  PlatformResult<std::unique_ptr<OutputFile>> openForWriting(
      const std::string& name,
      std::optional<FileIdentity> alreadyOpen) override;

 private:
  std::string resolveName(const std::string& name) const;
  bool acceptable(const std::string& name) const;

  Names names_;
  FileWaits waits_;
  Wildcards wildcards_;
};

// The identity of the file `info` describes: its device and inode.
FileIdentity posixFileIdentity(const struct stat& info);

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_POSIX_POSIX_FILE_SYSTEM_H_
