#ifndef DECKTAG_PLATFORM_WINDOWS_WINDOWS_ERROR_MAPPING_H_
#define DECKTAG_PLATFORM_WINDOWS_WINDOWS_ERROR_MAPPING_H_

#include <cstdint>
#include <string>

#include "platform/file_kind.h"
#include "platform/file_system.h"

namespace decktag {

// How the system's error codes (GetLastError) become the error numbers
// the run reports, by the role of the file as on every other system.
// Failures of the device itself (a drive not ready, a write-protected
// medium, ...) have their own numbers whatever the operation was.

int windowsOpenFailureNumber(OpenRole role, std::uint32_t errorCode);

int windowsReadFailureNumber(std::uint32_t errorCode, FileKind kind);

// `errorCode` 0 stands for a write that stored nothing more although
// bytes were left: the device is full.
int windowsWriteFailureNumber(std::uint32_t errorCode, FileKind kind);

int windowsCloseFailureNumber(std::uint32_t errorCode);

// What the system says of `errorCode` in its own words, as its own
// programs report it ("There is not enough space on the disk"), without
// the full stop and line end it ends with.
std::string windowsErrorText(std::uint32_t errorCode);

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_WINDOWS_WINDOWS_ERROR_MAPPING_H_
