#include "platform/posix/posix_error_mapping.h"

#include <cerrno>
#include <cstring>

#include "platform/error_numbers.h"

namespace decktag {

namespace {

bool accessDenied(int errorCode) {
  return errorCode == EACCES || errorCode == EPERM || errorCode == EISDIR;
}

// A file held by another program (busy, or locked by another decktag),
// or on a read-only file system, which is a write-protected medium.
bool sharingOrWriteProtection(int errorCode) {
  return errorCode == EBUSY || errorCode == ETXTBSY ||
         errorCode == EWOULDBLOCK || errorCode == EROFS;
}

}  // namespace

int posixOpenFailureNumber(OpenRole role, int errorCode, bool directoryExists) {
  if (errorCode == ENAMETOOLONG) return error::kBadFileName;
  if (errorCode == ENOTDIR) return error::kPathNotFound;
  if (errorCode == ENOENT) {
    // A card deck that is not there is the one missing file the run
    // names; for the other roles it is a cause like any other.
    return directoryExists ? otherOpenFailureNumber(role)
                           : error::kPathNotFound;
  }
  if (sharingOrWriteProtection(errorCode)) return error::kPermissionDenied;
  if (accessDenied(errorCode)) return error::kPathFileAccessError;
  // No free file handle says nothing about the data file's place: the
  // search must not take it for a place where the file is not.
  const bool noFreeHandle = errorCode == EMFILE || errorCode == ENFILE;
  if (noFreeHandle && role == OpenRole::kTrialOpen) {
    return error::kTooManyFiles;
  }
  return otherOpenFailureNumber(role);
}

int posixReadFailureNumber(int errorCode, FileKind kind) {
  if (kind == FileKind::kDevice) return error::kDeviceIoError;
  switch (errorCode) {
    case EACCES:
    case EPERM:
      return error::kPathFileAccessError;
    case EBUSY:
    case EWOULDBLOCK:
    case EROFS:
      return error::kPermissionDenied;
    default:
      return error::kDeviceIoError;
  }
}

int posixWriteFailureNumber(int errorCode, FileKind kind) {
  if (kind == FileKind::kDevice) return error::kDeviceIoError;
  // A write that stores nothing more (0) is a short write: the disk is
  // full as far as the deck is concerned.
  const bool diskFull = errorCode == 0 || errorCode == ENOSPC ||
                        errorCode == EDQUOT || errorCode == EFBIG;
  if (diskFull) return error::kDiskFull;
  // Refusals are told apart as for reads.
  return posixReadFailureNumber(errorCode, kind);
}

int posixCloseFailureNumber(int errorCode) {
  if (errorCode == ENOSPC || errorCode == EDQUOT) return error::kDiskFull;
  return error::kDeviceIoError;
}

std::string posixErrorText(int errorCode) { return std::strerror(errorCode); }

}  // namespace decktag
