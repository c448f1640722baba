#ifndef DECKTAG_PLATFORM_FILE_SYSTEM_H_
#define DECKTAG_PLATFORM_FILE_SYSTEM_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/error_numbers.h"
#include "platform/file_identity.h"
#include "platform/platform_error.h"

namespace decktag {

// Failures are reported as error numbers (error_numbers.h), and which
// number a failure becomes is part of this contract: a file system tells
// them apart by the cause and, for an open, by the role of the file.

// Which file is being opened decides which error number a failure
// becomes: a card deck that is not there is error 53, a data file that
// cannot be opened again is error 75, and so on.
enum class OpenRole {
  kCardDeck,    // opened for reading text
  kOutputDeck,  // opened or created for writing text
  kDataFile,    // reopened read-only as raw bytes
  kTrialOpen,   // the data file search's probes; failures are absorbed,
                // but for want of a free file handle: error 67
};

// The number of an open that failed for a cause that no rule of the
// system's own names: the card deck is not found, the output deck
// cannot be made, the data file cannot be opened again.
inline int otherOpenFailureNumber(OpenRole role) {
  switch (role) {
    case OpenRole::kOutputDeck:
      return error::kTooManyFiles;
    case OpenRole::kDataFile:
    case OpenRole::kTrialOpen:
      return error::kPathFileAccessError;
    case OpenRole::kCardDeck:
      break;
  }
  return error::kFileNotFound;
}

class InputFile {
 public:
  virtual ~InputFile() = default;
  // Reads the next block of up to `size` bytes; 0 at the end of the file.
  virtual PlatformResult<std::size_t> read(char* buffer, std::size_t size) = 0;
  // Reads up to `size` bytes from `offset` on; fewer where the file ends.
  virtual PlatformResult<std::size_t> readAt(std::uint64_t offset, char* buffer,
                                             std::size_t size) = 0;
  virtual FileIdentity identity() const = 0;
  virtual PlatformError close() = 0;
};

class OutputFile {
 public:
  virtual ~OutputFile() = default;
  // Cuts the file at its current position, which is its start until the
  // first block has been written.
  virtual PlatformError cut() = 0;
  // Writes all `size` bytes or reports why not (61 for a short write on a
  // disk file, 57 for any failure on a character device, ...). A write
  // that fails may have stored a part of its bytes.
  virtual PlatformError write(const char* data, std::size_t size) = 0;
  // How many bytes the file holds, as the file system tells it: after a
  // failed write or close, where the bytes it stored end. Nothing for a
  // device or a pipe, which keeps no bytes to cut back.
  virtual std::optional<std::uint64_t> size() = 0;
  // Cuts the file back to its first `size` bytes, and the next write
  // goes on from there, so that a failed write leaves no torn line.
  virtual PlatformError cutBack(std::uint64_t size) = 0;
  // The file as the file system knows it, so that it is not opened
  // again as another of the run's files under another name.
  virtual FileIdentity identity() const = 0;
  // A close that fails leaves the file open for size() and cutBack()
  // where the system allows it (size() tells nothing otherwise); a second
  // close then closes it for good.
  virtual PlatformError close() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual PlatformResult<std::unique_ptr<InputFile>> openForReading(
      const std::string& name, OpenRole role) = 0;

  // Opens or creates the output deck without touching its contents (the
  // writer cuts it at its first write-out). Fails with error 55 before
  // anything is touched when the name leads to the file `alreadyOpen`.
  virtual PlatformResult<std::unique_ptr<OutputFile>> openForWriting(
      const std::string& name, std::optional<FileIdentity> alreadyOpen) = 0;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_FILE_SYSTEM_H_
