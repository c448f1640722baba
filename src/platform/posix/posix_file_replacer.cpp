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

PlatformError writeFailure(int errorCode) {
  return PlatformError(posixWriteFailureNumber(errorCode, FileKind::kDisk));
}

PlatformError writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return writeFailure(written < 0 ? errno : 0);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return PlatformError::none();
}

// Writes, flushes and closes the temporary file; it is always closed.
PlatformError fillAndClose(int fd, std::string_view bytes, mode_t mode) {
  PlatformError result = writeAll(fd, bytes);
  if (result.ok() && ::fchmod(fd, mode) != 0) result = writeFailure(errno);
  if (result.ok() && ::fsync(fd) != 0) {
    result = PlatformError(posixCloseFailureNumber(errno));
  }
  if (::close(fd) != 0 && result.ok()) {
    result = PlatformError(posixCloseFailureNumber(errno));
  }
  return result;
}

// The rename itself reaches the disk with its directory.
void flushDirectory(const std::string& directory) {
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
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

PlatformError PosixFileReplacer::replace(
    const std::string& path, std::string_view bytes,
    std::optional<FileIdentity> mustNotBe) {
  const std::string target = targetOf(path);
  struct stat old;
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && mustNotBe && posixFileIdentity(old) == *mustNotBe) {
    return PlatformError(error::kFileAlreadyOpen);
  }
  if (exists && !S_ISREG(old.st_mode)) {
    return PlatformError(error::kPathFileAccessError);
  }
  const std::string directory = directoryOf(target);
  // Removed again on any failure and by any signal that ends the
  // program before the rename.
  TemporaryFile temporary(directory + "/.decktag-dict-XXXXXX");
  if (temporary.fd() < 0) {
    int errorCode = errno;
    return PlatformError(posixOpenFailureNumber(
        OpenRole::kOutputDeck, errorCode, errorCode != ENOENT));
  }
  PlatformError result =
      fillAndClose(temporary.fd(), bytes, modeFor(exists ? &old : nullptr));
  if (int renameError = result.ok() ? temporary.renameTo(target) : 0;
      renameError != 0) {
    result = PlatformError(
        posixOpenFailureNumber(OpenRole::kOutputDeck, renameError, true));
  }
  if (!result.ok()) return result;
  flushDirectory(directory);
  return PlatformError::none();
}

}  // namespace decktag
