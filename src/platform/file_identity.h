#ifndef DECKTAG_PLATFORM_FILE_IDENTITY_H_
#define DECKTAG_PLATFORM_FILE_IDENTITY_H_

#include <cstdint>

namespace decktag {

// The identity of an open file, so that the output deck can be refused
// when it is the very file open as the card deck under another name,
// and standard output when it is one of the run's files.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_FILE_IDENTITY_H_
