#ifndef DECKTAG_PLATFORM_ERROR_NUMBERS_H_
#define DECKTAG_PLATFORM_ERROR_NUMBERS_H_

// Every error number this system raises, with the text the fatal report
// shows for it, in ascending order of numbers. The one list makes both
// the constants below and the table kErrorMessages (error_messages.h),
// so that no number is without its text.
#define DECKTAG_ERROR_LIST(X)                                        \
  X(kIllegalFunctionCall, 5, "Illegal function call")                \
  X(kOverflow, 6, "Overflow")                                        \
  X(kOutOfMemory, 7, "Out of memory")                                \
  X(kSubscriptOutOfRange, 9, "Subscript out of range")               \
  X(kOutOfStringSpace, 14, "Out of string space")                    \
  X(kDeviceTimeout, 24, "Device timeout")                            \
  X(kDeviceFault, 25, "Device fault")                                \
  X(kOutOfPaper, 27, "Out of paper")                                 \
  X(kFileNotFound, 53, "File not found")                             \
  X(kFileAlreadyOpen, 55, "File already open")                       \
  X(kDeviceIoError, 57, "Device I/O error")                          \
  X(kDiskFull, 61, "Disk full")                                      \
  X(kInputPastEndOfFile, 62, "Input past end of file")               \
  X(kBadRecordNumber, 63, "Bad record number")                       \
  X(kBadFileName, 64, "Bad file name")                               \
  X(kTooManyFiles, 67, "Too many files")                             \
  X(kDeviceUnavailable, 68, "Device unavailable")                    \
  X(kPermissionDenied, 70, "Permission denied")                      \
  X(kDiskNotReady, 71, "Disk not ready")                             \
  X(kDiskMediaError, 72, "Disk-media error")                         \
  X(kAdvancedFeatureUnavailable, 73, "Advanced feature unavailable") \
  X(kPathFileAccessError, 75, "Path/File access error")              \
  X(kPathNotFound, 76, "Path not found")

namespace decktag::error {

#define DECKTAG_ERROR_NUMBER(name, number, text) \
  inline constexpr int name = number;
DECKTAG_ERROR_LIST(DECKTAG_ERROR_NUMBER)
#undef DECKTAG_ERROR_NUMBER

}  // namespace decktag::error

#endif  // DECKTAG_PLATFORM_ERROR_NUMBERS_H_
