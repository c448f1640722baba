#include "platform/posix/posix_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/error_numbers.h"
#include "platform/posix/errno_mapping.h"
#include "platform/posix/name_resolver.h"

namespace decktag {

namespace {

FileIdentity identityOf(const struct stat& info) {
  return FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                      static_cast<std::uint64_t>(info.st_ino)};
}

FileKind kindOf(const struct stat& info) {
  return S_ISREG(info.st_mode) || S_ISBLK(info.st_mode) ? FileKind::kDisk
                                                        : FileKind::kDevice;
}

// Wildcards and NUL bytes are refused before the system sees the name:
// a NUL would silently cut the name short and open another file.
bool acceptableName(std::string_view name) {
  return name.find_first_of(std::string_view("*?\0", 3)) ==
         std::string_view::npos;
}

// Whether the directory that should hold `path` is there, which tells a
// missing file from a missing directory.
bool directoryExists(const std::string& path) {
  std::size_t end = path.find_last_not_of('/');
  if (end == std::string::npos) return true;
  std::size_t slash = path.rfind('/', end);
  std::string directory;
  if (slash == std::string::npos) {
    directory = ".";
  } else if (slash == 0) {
    directory = "/";
  } else {
    directory = path.substr(0, slash);
  }
  struct stat info;
  return ::stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

PlatformError openFailure(OpenRole role, int errorCode,
                          const std::string& path) {
  return PlatformError(
      openFailureNumber(role, errorCode, directoryExists(path)));
}

int openFile(const std::string& path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

class PosixInputFile : public InputFile {
 public:
  PosixInputFile(int fd, const struct stat& info)
      : fd_(fd), kind_(kindOf(info)), identity_(identityOf(info)) {}
  ~PosixInputFile() override { close(); }
  PosixInputFile(const PosixInputFile&) = delete;
  PosixInputFile& operator=(const PosixInputFile&) = delete;

  PlatformResult<std::size_t> read(char* buffer, std::size_t size) override {
    while (true) {
      ssize_t got = ::read(fd_, buffer, size);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) return failure(errno);
    }
  }

  PlatformResult<std::size_t> readAt(std::uint64_t offset, char* buffer,
                                     std::size_t size) override {
    std::size_t total = 0;
    while (total < size) {
      ssize_t got = ::pread(fd_, buffer + total, size - total,
                            static_cast<off_t>(offset + total));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return failure(errno);
      if (got == 0) break;
      total += static_cast<std::size_t>(got);
    }
    return total;
  }

  FileIdentity identity() const override { return identity_; }

  // Nothing was written through this file, so a failing close loses
  // nothing and is not reported.
  PlatformError close() override {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    return PlatformError::none();
  }

 private:
  PlatformError failure(int errorCode) const {
    return PlatformError(readFailureNumber(errorCode, kind_));
  }

  int fd_;
  FileKind kind_;
  FileIdentity identity_;
};

class PosixOutputFile : public OutputFile {
 public:
  PosixOutputFile(int fd, const struct stat& info)
      : fd_(fd),
        kind_(kindOf(info)),
        regular_(S_ISREG(info.st_mode)),
        identity_(identityOf(info)) {}
  ~PosixOutputFile() override {
    if (fd_ >= 0) ::close(fd_);
  }
  PosixOutputFile(const PosixOutputFile&) = delete;
  PosixOutputFile& operator=(const PosixOutputFile&) = delete;

  // Only a regular file can be cut; a device or a pipe has no earlier
  // contents to discard. A file that already ends where it would be cut,
  // as a new output deck does, is left alone: cutting it would change no
  // byte, and some file systems take any cut to nothing as the file
  // being replaced, and write all of it out again at its close.
  PlatformError cut() override {
    if (!regular_) return PlatformError::none();
    off_t position = ::lseek(fd_, 0, SEEK_CUR);
    if (position < 0) return cutFailure(errno);
    struct stat info;
    if (::fstat(fd_, &info) == 0 && info.st_size == position) {
      return PlatformError::none();
    }
    while (::ftruncate(fd_, position) != 0) {
      if (errno != EINTR) return cutFailure(errno);
    }
    return PlatformError::none();
  }

  PlatformError write(const char* data, std::size_t size) override {
    while (size > 0) {
      ssize_t written = ::write(fd_, data, size);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) {
        int errorCode = written < 0 ? errno : 0;
        return PlatformError(writeFailureNumber(errorCode, kind_));
      }
      data += written;
      size -= static_cast<std::size_t>(written);
    }
    return PlatformError::none();
  }

  FileIdentity identity() const override { return identity_; }

  PlatformError close() override {
    if (fd_ < 0) return PlatformError::none();
    int result = ::close(fd_);
    fd_ = -1;
    if (result == 0) return PlatformError::none();
    return PlatformError(closeFailureNumber(errno));
  }

 private:
  PlatformError cutFailure(int errorCode) const {
    return PlatformError(writeFailureNumber(errorCode, FileKind::kDisk));
  }

  int fd_;
  FileKind kind_;
  bool regular_;
  FileIdentity identity_;
};

}  // namespace

PlatformResult<std::unique_ptr<InputFile>> PosixFileSystem::openForReading(
    const std::string& name, OpenRole role) {
  if (!acceptableName(name)) {
    return PlatformError(error::kBadFileName);
  }
  const std::string path = resolveFileName(name);
  int fd = openFile(path, O_RDONLY);
  if (fd < 0) return openFailure(role, errno, path);
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    int errorCode = errno;
    ::close(fd);
    return openFailure(role, errorCode, path);
  }
  if (S_ISDIR(info.st_mode)) {
    ::close(fd);
    return openFailure(role, EISDIR, path);
  }
  return std::unique_ptr<InputFile>(std::make_unique<PosixInputFile>(fd, info));
}

PlatformResult<std::unique_ptr<OutputFile>> PosixFileSystem::openForWriting(
    const std::string& name, std::optional<FileIdentity> alreadyOpen) {
  constexpr OpenRole kRole = OpenRole::kOutputDeck;
  const PlatformError sameFile(error::kFileAlreadyOpen);
  if (!acceptableName(name)) {
    return PlatformError(error::kBadFileName);
  }
  const std::string path = resolveFileName(name);
  struct stat info;
  if (alreadyOpen && ::stat(path.c_str(), &info) == 0 &&
      identityOf(info) == *alreadyOpen) {
    return sameFile;
  }
  int fd = openFile(path, O_WRONLY | O_CREAT, 0666);
  if (fd < 0) return openFailure(kRole, errno, path);
  // The name may have been pointed at the open file between the look
  // and the open; nothing has been written, so refusing now is in time.
  if (::fstat(fd, &info) != 0) {
    int errorCode = errno;
    ::close(fd);
    return openFailure(kRole, errorCode, path);
  }
  if (alreadyOpen && identityOf(info) == *alreadyOpen) {
    ::close(fd);
    return sameFile;
  }
  return std::unique_ptr<OutputFile>(
      std::make_unique<PosixOutputFile>(fd, info));
}

}  // namespace decktag
