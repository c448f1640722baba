/*
 * Turns Windows error codes into the run's error numbers, with one function for each file
 * operation. Open and disk reads first try a shared table of device failures, then their own
 * cases, and end in a fallback, so every code gets a number. Disk writes pick out a full disk and
 * leave the rest to the read mapping. Nothing is stored between calls, and the error text is
 * looked up separately from the number.
 */
#include "platform/windows/windows_error_mapping.h"

#include <windows.h>

#include <optional>
#include <string>

#include "platform/error_numbers.h"
#include "platform/windows/windows_text.h"

namespace decktag {

namespace {

// A failure the device reports, in the order its causes are tried.
std::optional<int> deviceFailureNumber(std::uint32_t errorCode) {
  switch (errorCode) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return error::kPermissionDenied;
    case ERROR_BAD_UNIT:
    case ERROR_DEV_NOT_EXIST:
      return error::kDeviceUnavailable;
    case ERROR_OUT_OF_PAPER:
      return error::kOutOfPaper;
    case ERROR_WRITE_FAULT:
      return error::kDeviceFault;
    case ERROR_NOT_READY:
      return error::kDiskNotReady;
    case ERROR_NOT_DOS_DISK:
    case ERROR_UNRECOGNIZED_MEDIA:
      return error::kDiskMediaError;
    case ERROR_SEM_TIMEOUT:
    case ERROR_TIMEOUT:
      return error::kDeviceTimeout;
    case ERROR_CRC:
    case ERROR_SEEK:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_READ_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
      return error::kDeviceIoError;
    default:
      // Empty means the code is not a device failure, and the caller goes on to its own cases.
      return std::nullopt;
  }
}

bool outOfMemory(std::uint32_t errorCode) {
  return errorCode == ERROR_NOT_ENOUGH_MEMORY || errorCode == ERROR_OUTOFMEMORY;
}

}  // namespace

int windowsOpenFailureNumber(OpenRole role, std::uint32_t errorCode) {
  if (std::optional<int> device = deviceFailureNumber(errorCode)) {
    return *device;
  }
  switch (errorCode) {
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
      return error::kBadFileName;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return error::kPathNotFound;
    case ERROR_ACCESS_DENIED:
      return error::kPathFileAccessError;
    default:
      break;
  }
  if (outOfMemory(errorCode)) return error::kOutOfMemory;
  // Only here does the role count: ERROR_FILE_NOT_FOUND, listed nowhere above, gets its number
  // from it.
  return otherOpenFailureNumber(role);
}

int windowsReadFailureNumber(std::uint32_t errorCode, FileKind kind) {
  // The kind outweighs the code: ERROR_NOT_READY gives kDiskNotReady for a disk file but
  // kDeviceIoError for a device.
  if (kind == FileKind::kDevice) return error::kDeviceIoError;
  if (std::optional<int> device = deviceFailureNumber(errorCode)) {
    return *device;
  }
  if (errorCode == ERROR_ACCESS_DENIED) return error::kPathFileAccessError;
  return error::kDeviceIoError;
}

int windowsWriteFailureNumber(std::uint32_t errorCode, FileKind kind) {
  if (kind == FileKind::kDevice) return error::kDeviceIoError;
  // Zero must be caught here, since the read mapping would make it kDeviceIoError.
  const bool diskFull = errorCode == 0 || errorCode == ERROR_DISK_FULL ||
                        errorCode == ERROR_HANDLE_DISK_FULL ||
                        errorCode == ERROR_FILE_TOO_LARGE;
  if (diskFull) return error::kDiskFull;
  return windowsReadFailureNumber(errorCode, kind);
}

int windowsCloseFailureNumber(std::uint32_t errorCode) {
  if (errorCode == ERROR_DISK_FULL || errorCode == ERROR_HANDLE_DISK_FULL) {
    return error::kDiskFull;
  }
  return error::kDeviceIoError;
}

std::string windowsErrorText(std::uint32_t errorCode) {
  wchar_t text[512];
  // No arguments are passed, so inserts such as %1 must stay plain text. The size counts
  // characters, not bytes, and a failed lookup returns 0.
  DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      errorCode, 0, text, sizeof text / sizeof text[0], nullptr);
  // "Access is denied." with its line end has 19 characters and is cut to 16.
  while (length > 0 &&
         (text[length - 1] == L'\r' || text[length - 1] == L'\n' ||
          text[length - 1] == L' ' || text[length - 1] == L'.')) {
    --length;
  }
  // Reached after a failed lookup or when trimming left nothing; code 5 would give "Windows error
  // 5".
  if (length == 0) return "Windows error " + std::to_string(errorCode);
  return toUtf8(std::wstring_view(text, length));
}

}  // namespace decktag
