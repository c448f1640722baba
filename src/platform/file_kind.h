#ifndef DECKTAG_PLATFORM_FILE_KIND_H_
#define DECKTAG_PLATFORM_FILE_KIND_H_

namespace decktag {

// Disk files and everything else: a pipe or a character device has no
// room to run out of, so every failure there is a device failure.
enum class FileKind { kDisk, kDevice };

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_FILE_KIND_H_
