#ifndef DECKTAG_PLATFORM_POSIX_POSIX_ERROR_MAPPING_H_
#define DECKTAG_PLATFORM_POSIX_POSIX_ERROR_MAPPING_H_

#include <string>

#include "platform/file_kind.h"
#include "platform/file_system.h"

namespace decktag {

// How the system's error codes become the error numbers the run
// reports. The same cause gives a different number depending on the
// file: a card deck that is not there is "File not found", a data file
// that cannot be opened again is "Path/File access error", an output
// deck that cannot be created is "Too many files".

// An open of a file in `role` that failed with `errorCode`. Whether the
// directory the file should be in exists tells a missing file from a
// missing directory.
int posixOpenFailureNumber(OpenRole role, int errorCode, bool directoryExists);

int posixReadFailureNumber(int errorCode, FileKind kind);

// `errorCode` 0 stands for a write that stored nothing more although
// bytes were left: the device is full.
int posixWriteFailureNumber(int errorCode, FileKind kind);

int posixCloseFailureNumber(int errorCode);

// What the system says of `errorCode` in its own words, as its own
// programs report it ("No space left on device").
std::string posixErrorText(int errorCode);

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_POSIX_POSIX_ERROR_MAPPING_H_
