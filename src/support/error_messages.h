#ifndef DECKTAG_SUPPORT_ERROR_MESSAGES_H_
#define DECKTAG_SUPPORT_ERROR_MESSAGES_H_

#include <array>
#include <string_view>

#include "platform/error_numbers.h"

namespace decktag {

// An error number and the text the fatal report shows for it.
struct ErrorMessage {
  int number;
  std::string_view text;
};

// Every error number that has a text of its own, in ascending order of
// numbers: those the run raises and those that stand for device
// failures a file system may report.
inline constexpr std::array kErrorMessages{
    ErrorMessage{error::kIllegalFunctionCall, "Illegal function call"},
    ErrorMessage{error::kOverflow, "Overflow"},
    ErrorMessage{error::kOutOfMemory, "Out of memory"},
    ErrorMessage{error::kSubscriptOutOfRange, "Subscript out of range"},
    ErrorMessage{error::kOutOfStringSpace, "Out of string space"},
    ErrorMessage{error::kDeviceTimeout, "Device timeout"},
    ErrorMessage{error::kDeviceFault, "Device fault"},
    ErrorMessage{error::kOutOfPaper, "Out of paper"},
    ErrorMessage{error::kFileNotFound, "File not found"},
    ErrorMessage{error::kFileAlreadyOpen, "File already open"},
    ErrorMessage{error::kDeviceIoError, "Device I/O error"},
    ErrorMessage{error::kDiskFull, "Disk full"},
    ErrorMessage{error::kInputPastEndOfFile, "Input past end of file"},
    ErrorMessage{error::kBadRecordNumber, "Bad record number"},
    ErrorMessage{error::kBadFileName, "Bad file name"},
    ErrorMessage{error::kTooManyFiles, "Too many files"},
    ErrorMessage{error::kDeviceUnavailable, "Device unavailable"},
    ErrorMessage{error::kPermissionDenied, "Permission denied"},
    ErrorMessage{error::kDiskNotReady, "Disk not ready"},
    ErrorMessage{error::kDiskMediaError, "Disk-media error"},
    ErrorMessage{error::kAdvancedFeatureUnavailable,
                 "Advanced feature unavailable"},
    ErrorMessage{error::kPathFileAccessError, "Path/File access error"},
    ErrorMessage{error::kPathNotFound, "Path not found"},
};

// The message text of an error number, "Unprintable error" for a number
// without one.
std::string_view errorMessageText(int number);

}  // namespace decktag

#endif  // DECKTAG_SUPPORT_ERROR_MESSAGES_H_
