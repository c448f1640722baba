#ifndef DECKTAG_PLATFORM_WINDOWS_WINDOWS_ERROR_MAPPING_H_
#define DECKTAG_PLATFORM_WINDOWS_WINDOWS_ERROR_MAPPING_H_

#include <cstdint>

#include "platform/file_system.h"

namespace decktag {

// How the system's error codes (GetLastError) become the error numbers
// the run reports, by the role of the file as on every other system.
// Failures of the device itself (a drive not ready, a write-protected
// medium, ...) have their own numbers whatever the operation was.

// Disk files and everything else: a pipe or a character device has no
// room to run out of, so every failure there is a device failure.
enum class WindowsFileKind { kDisk, kDevice };

int windowsOpenFailureNumber(OpenRole role, std::uint32_t errorCode);

int windowsReadFailureNumber(std::uint32_t errorCode, WindowsFileKind kind);

// `errorCode` 0 stands for a write that stored nothing more although
// bytes were left: the device is full.
int windowsWriteFailureNumber(std::uint32_t errorCode, WindowsFileKind kind);

int windowsCloseFailureNumber(std::uint32_t errorCode);

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_WINDOWS_WINDOWS_ERROR_MAPPING_H_
