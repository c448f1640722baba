/*
 * Replaces a file's whole contents by filling a temporary file beside it and renaming that over
 * the target, so that the name leads to either the old bytes or the new ones. The order matters:
 * the link is resolved, the old file examined, the temporary filled, flushed and closed, then
 * renamed, and last the directory is flushed. Once the temporary exists, a failure up to and
 * including the rename removes it and leaves the old file untouched.
 */
#include "platform/posix_file_replacer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "platform/errno_mapping.h"
#include "support/error_locations.h"
#include "support/error_numbers.h"

namespace decktag {

namespace {

// The file a name leads to: a symbolic link's target, else the name.
std::string targetOf(const std::string& path) {
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  // With a null buffer realpath allocates the result, which is freed below. Renaming onto the
  // link's own name would replace the link instead of the file it leads to.
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return path;
  std::string target(resolved);
  std::free(resolved);
  return target;
}

std::string directoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  // "deck" gives ".", "/deck" gives "/" and "a/deck" gives "a".
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The permission bits of the file being replaced, or of a new file.
mode_t modeFor(const struct stat* old) {
  if (old) return old->st_mode & 07777;
  // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives a new
  // file 0644.
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

RunError writeFailure(int errorCode) {
  return RunError(writeFailureNumber(errorCode, FileKind::kDisk),
                  location::kWriteBlock);
}

RunError writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // A write of zero bytes sets no errno, so 0 is passed instead of a stale value.
    if (written <= 0) return writeFailure(written < 0 ? errno : 0);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return RunError::none();
}

// Writes, flushes and closes the temporary file; it is always closed.
RunError fillAndClose(int fd, std::string_view bytes, mode_t mode) {
  RunError result = writeAll(fd, bytes);
  // mkostemp creates the file with mode 0600; fchmod sets the wanted bits exactly, unaffected by
  // the umask.
  if (result.ok() && ::fchmod(fd, mode) != 0) result = writeFailure(errno);
  // The bytes must be on disk before the rename, or a crash could leave the name on an incomplete
  // file.
  if (result.ok() && ::fsync(fd) != 0) {
    result = RunError(closeFailureNumber(errno), location::kCloseFile);
  }
  // Closed even after a failure, but the first error is the one reported.
  if (::close(fd) != 0 && result.ok()) {
    result = RunError(closeFailureNumber(errno), location::kCloseFile);
  }
  return result;
}

// The rename itself reaches the disk with its directory.
void flushDirectory(const std::string& directory) {
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Not reported: the rename has already taken effect.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

// With SIGXFSZ ignored, a write past the file size limit fails with EFBIG instead of ending the
// process.
PosixFileReplacer::PosixFileReplacer() { ::signal(SIGXFSZ, SIG_IGN); }

RunError PosixFileReplacer::replace(const std::string& path,
                                    std::string_view bytes,
                                    std::optional<FileIdentity> mustNotBe) {
  const std::string target = targetOf(path);
  struct stat old;
  const bool exists = ::stat(target.c_str(), &old) == 0;
  // Device and inode together identify the file, so another name or a hard link for it is
  // recognised too.
  if (exists && mustNotBe &&
      FileIdentity{static_cast<std::uint64_t>(old.st_dev),
                   static_cast<std::uint64_t>(old.st_ino)} == *mustNotBe) {
    return RunError(error::kFileAlreadyOpen, location::kOpenOutputDeck);
  }
  if (exists && S_ISDIR(old.st_mode)) {
    return RunError(error::kPathFileAccessError, location::kOpenOutputDeck);
  }
  const std::string directory = directoryOf(target);
  // In the target's own directory, because rename cannot cross file systems.
  std::string temporary = directory + "/.decktag-dict-XXXXXX";
  int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    int errorCode = errno;
    return RunError(openFailureNumber(OpenRole::kOutputDeck, errorCode,
                                      errorCode != ENOENT),
                    location::kOpenOutputDeck);
  }
  RunError result = fillAndClose(fd, bytes, modeFor(exists ? &old : nullptr));
  if (result.ok() && ::rename(temporary.c_str(), target.c_str()) != 0) {
    result = RunError(openFailureNumber(OpenRole::kOutputDeck, errno, true),
                      location::kOpenOutputDeck);
  }
  if (!result.ok()) {
    ::unlink(temporary.c_str());
    return result;
  }
  flushDirectory(directory);
  return RunError::none();
}

}  // namespace decktag
