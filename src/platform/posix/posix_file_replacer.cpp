#include "platform/posix/posix_file_replacer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "platform/error_numbers.h"
#include "platform/posix/posix_error_mapping.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/temporary_file.h"

namespace decktag {

namespace {

// The file a name leads to: a symbolic link's target, else the name.
std::string targetOf(const std::string& path) {
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return path;
  std::string target(resolved);
  std::free(resolved);
  return target;
}

std::string directoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The permission bits of the file being replaced, or of a new file.
mode_t modeFor(const struct stat* old) {
  if (old) return old->st_mode & 07777;
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// A step that failed: the error number it stands for and the system's
// error code that told of it.
struct Failure {
  int number = 0;
  int errorCode = 0;

  bool ok() const { return number == 0; }
};

// `errorCode` 0 is a write that stored nothing more: the disk is full.
Failure writeFailure(int errorCode) {
  return {posixWriteFailureNumber(errorCode, FileKind::kDisk),
          errorCode == 0 ? ENOSPC : errorCode};
}

Failure closeFailure(int errorCode) {
  return {posixCloseFailureNumber(errorCode), errorCode};
}

// Where the file should go cannot be had: made, looked at, renamed to.
Failure placingFailure(int errorCode, bool directoryExists = true) {
  return {
      posixOpenFailureNumber(OpenRole::kOutputDeck, errorCode, directoryExists),
      errorCode};
}

Failure writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return writeFailure(written < 0 ? errno : 0);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

// The new file takes the old one's owner and group where the system
// lets it (a process that may give files away), else the group alone
// where the user belongs to it; otherwise it stays the user's, as
// every file the user makes. The permission bits are set after, since
// a change of owner clears the set-user-ID and set-group-ID bits.
// Whether the owner, or the group alone, was kept.
bool keepOwner(int fd, const struct stat& old) {
  return ::fchown(fd, old.st_uid, old.st_gid) == 0 ||
         ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
}

// Writes, flushes and closes the temporary file; it is always closed.
Failure fillAndClose(int fd, std::string_view bytes, const struct stat* old) {
  Failure result = writeAll(fd, bytes);
  if (result.ok() && old) keepOwner(fd, *old);
  if (result.ok() && ::fchmod(fd, modeFor(old)) != 0) {
    result = writeFailure(errno);
  }
  if (result.ok() && ::fsync(fd) != 0) result = closeFailure(errno);
  if (::close(fd) != 0 && result.ok()) result = closeFailure(errno);
  return result;
}

// The rename itself reaches the disk with its directory.
void flushDirectory(const std::string& directory) {
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Writes the new file beside `target` and renames it over it; `old` is
// the state of the file there, or null when there is none.
Failure writeInPlace(const std::string& target, std::string_view bytes,
                     const struct stat* old) {
  const std::string directory = directoryOf(target);
  // Removed again on any failure and by any signal that ends the
  // program before the rename.
  TemporaryFile temporary(directory + "/.decktag-dict-XXXXXX");
  if (temporary.fd() < 0) {
    const int errorCode = errno;
    return placingFailure(errorCode, errorCode != ENOENT);
  }
  Failure result = fillAndClose(temporary.fd(), bytes, old);
  if (!result.ok()) return result;
  if (const int renameError = temporary.renameTo(target); renameError != 0) {
    return placingFailure(renameError);
  }
  flushDirectory(directory);
  return {};
}

ReplaceResult resultOf(Failure failure) {
  if (failure.ok()) return {};
  return {PlatformError(failure.number), posixErrorText(failure.errorCode)};
}

}  // namespace

PosixFileReplacer::PosixFileReplacer() { ::signal(SIGXFSZ, SIG_IGN); }

// What cannot be looked at for another cause is left to replace() to
// report.
bool PosixFileReplacer::mayReplace(const std::string& path) {
  struct stat info;
  if (::stat(targetOf(path).c_str(), &info) != 0) return true;
  return S_ISREG(info.st_mode);
}

ReplaceResult PosixFileReplacer::replace(
    const std::string& path, std::string_view bytes,
    std::optional<FileIdentity> mustNotBe) {
  const std::string target = targetOf(path);
  struct stat old;
  if (::stat(target.c_str(), &old) != 0) {
    // Only a file that is not there is made anew; one that is there but
    // cannot be looked at would lose its owner and permissions.
    if (errno != ENOENT) return resultOf(placingFailure(errno));
    return resultOf(writeInPlace(target, bytes, nullptr));
  }
  if (mustNotBe && posixFileIdentity(old) == *mustNotBe) {
    return {PlatformError(error::kFileAlreadyOpen), ""};
  }
  if (!S_ISREG(old.st_mode)) {
    return {PlatformError(error::kPathFileAccessError), ""};
  }
  return resultOf(writeInPlace(target, bytes, &old));
}

}  // namespace decktag
