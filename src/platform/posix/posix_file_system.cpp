#include "platform/posix/posix_file_system.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string_view>

#include "platform/error_numbers.h"
#include "platform/posix/name_resolver.h"
#include "platform/posix/posix_break_request.h"
#include "platform/posix/posix_error_mapping.h"
#include "platform/posix/wait_after_break.h"

namespace decktag {

FileIdentity posixFileIdentity(const struct stat& info) {
  return FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                      static_cast<std::uint64_t>(info.st_ino)};
}

namespace {

// Tells `waits` of a wait, with errno as it was.
void waiting(const FileWaits& waits) {
  const int savedErrno = errno;
  waits.waiting();
  errno = savedErrno;
}

// Whether a call interrupted by a signal is to be made again. An open
// or a read that waits (for a FIFO's writer, for a terminal's next line)
// is given up once a break has been requested, so that the run can act
// on it; the run then ends as for the break.
bool callAgain(const FileWaits& waits) {
  if (errno != EINTR || waits.breakRequested()) return false;
  waiting(waits);
  return true;
}

// Before a read of a pipe or terminal that has nothing to give yet.
void beforeRead(int fd, const FileWaits& waits) {
  pollfd ready{fd, POLLIN, 0};
  if (::poll(&ready, 1, 0) == 0) waiting(waits);
}

FileKind kindOf(const struct stat& info) {
  return S_ISREG(info.st_mode) || S_ISBLK(info.st_mode) ? FileKind::kDisk
                                                        : FileKind::kDevice;
}

// Wildcards and NUL bytes are refused before the system sees the name:
// a NUL would silently cut the name short and open another file.
bool acceptableName(std::string_view name, bool wildcards) {
  const std::string_view refused =
      wildcards ? std::string_view("*?\0", 3) : std::string_view("\0", 1);
  return name.find_first_of(refused) == std::string_view::npos;
}

// The directory part of `path`, "." when it has none; trailing slashes
// belong to the last component.
std::string directoryPartOf(const std::string& path) {
  std::size_t end = path.find_last_not_of('/');
  if (end == std::string::npos) return "/";
  std::size_t slash = path.rfind('/', end);
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Where a symbolic link named `path` leads, or nothing when it is none.
std::optional<std::string> linkTargetOf(const std::string& path) {
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
    return std::nullopt;
  }
  std::string target(static_cast<std::size_t>(info.st_size) + 1, '\0');
  ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
  if (length < 0 || static_cast<std::size_t>(length) >= target.size()) {
    return std::nullopt;
  }
  target.resize(static_cast<std::size_t>(length));
  if (target.empty() || target.front() == '/') return target;
  return directoryPartOf(path) + "/" + target;
}

// Whether the directory that should hold `path` is there, which tells a
// missing file from a missing directory. A symbolic link that leads
// nowhere is followed to the place its target should be: a link into a
// directory that does not exist is a missing directory too.
bool directoryExists(std::string path) {
  // As many links as the system itself follows before it gives up.
  constexpr int kMostLinks = 40;
  for (int links = 0; links < kMostLinks; ++links) {
    std::optional<std::string> target = linkTargetOf(path);
    if (!target) break;
    path = std::move(*target);
  }
  struct stat info;
  const std::string directory = directoryPartOf(path);
  return ::stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

PlatformError openFailure(OpenRole role, int errorCode,
                          const std::string& path) {
  return PlatformError(
      posixOpenFailureNumber(role, errorCode, directoryExists(path)));
}

int openFile(const std::string& path, int flags, const FileWaits& waits,
             mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, mode);
  } while (fd < 0 && callAgain(waits));
  return fd;
}

// Advisory locks keep two runs apart: the output deck is held
// exclusively from its open to its close, the decks and data file read
// are held shared, so no run reads a deck that another run is writing
// and no two runs write one deck. Programs lock files in one of two
// ways that do not see each other, whole-file locks (flock) and record
// locks (fcntl, lockf), so each file is held both ways: a holder of
// either kind is seen. Only regular files are locked; a file system
// without locks of one kind or the other is used without them.
int wholeFileLockFor(OpenRole role) {
  return role == OpenRole::kOutputDeck ? LOCK_EX : LOCK_SH;
}

short recordLockFor(OpenRole role) {
  return role == OpenRole::kOutputDeck ? F_WRLCK : F_RDLCK;
}

bool heldByAnother(int errorCode) {
  return errorCode == EWOULDBLOCK || errorCode == EAGAIN || errorCode == EACCES;
}

// 0, or EWOULDBLOCK when another program holds the file.
int takeWholeFileLock(int fd, OpenRole role) {
  while (::flock(fd, wholeFileLockFor(role) | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    return errno == EWOULDBLOCK ? EWOULDBLOCK : 0;
  }
  return 0;
}

// The lock belongs to the open file, as the whole-file lock does, not
// to the process: it lasts until the file is closed, and it meets the
// record locks of every other open, in this process too.
int takeRecordLock(int fd, OpenRole role) {
  struct flock whole {};
  whole.l_type = recordLockFor(role);
  whole.l_whence = SEEK_SET;
  whole.l_start = 0;
  whole.l_len = 0;  // to the end of the file, however it grows
  while (::fcntl(fd, F_OFD_SETLK, &whole) != 0) {
    if (errno == EINTR) continue;
    return heldByAnother(errno) ? EWOULDBLOCK : 0;
  }
  return 0;
}

// 0, or the error code of a lock that another program holds.
int takeLock(int fd, const struct stat& info, OpenRole role) {
  if (!S_ISREG(info.st_mode)) return 0;
  if (int held = takeWholeFileLock(fd, role); held != 0) return held;
  return takeRecordLock(fd, role);
}

class PosixInputFile : public InputFile {
 public:
  PosixInputFile(int fd, const struct stat& info, const FileWaits& waits)
      : fd_(fd),
        kind_(kindOf(info)),
        identity_(posixFileIdentity(info)),
        waits_(waits) {}
  ~PosixInputFile() override { close(); }
  PosixInputFile(const PosixInputFile&) = delete;
  PosixInputFile& operator=(const PosixInputFile&) = delete;

  PlatformResult<std::size_t> read(char* buffer, std::size_t size) override {
    if (kind_ == FileKind::kDevice) beforeRead(fd_, waits_);
    while (true) {
      ssize_t got = ::read(fd_, buffer, size);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (!callAgain(waits_)) return failure(errno);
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
    return PlatformError(posixReadFailureNumber(errorCode, kind_));
  }

  int fd_;
  FileKind kind_;
  FileIdentity identity_;
  const FileWaits& waits_;
};

class PosixOutputFile : public OutputFile {
 public:
  PosixOutputFile(int fd, const struct stat& info)
      : fd_(fd),
        kind_(kindOf(info)),
        regular_(S_ISREG(info.st_mode)),
        identity_(posixFileIdentity(info)) {}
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

  // A write-out that waits (a FIFO or a terminal as the output deck,
  // whose reader has stopped) returns to the run when an end signal comes
  // meanwhile. Once a break has been requested, write-outs are waited
  // for a short time in all (the run's last records to a reader that
  // keeps reading), whatever interrupts them.
  PlatformError write(const char* data, std::size_t size) override {
    const int endSignals = PosixBreakRequest::endSignalsSoFar();
    while (size > 0) {
      ssize_t written = ::write(fd_, data, size);
      if (written < 0 && errno == EINTR && !giveUpWait(endSignals)) continue;
      if (written <= 0) {
        int errorCode = written < 0 ? errno : 0;
        return PlatformError(posixWriteFailureNumber(errorCode, kind_));
      }
      data += written;
      size -= static_cast<std::size_t>(written);
    }
    return PlatformError::none();
  }

  std::optional<std::uint64_t> size() override {
    struct stat info;
    if (!regular_ || fd_ < 0 || ::fstat(fd_, &info) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(info.st_size);
  }

  PlatformError cutBack(std::uint64_t size) override {
    if (!regular_ || fd_ < 0) return PlatformError::none();
    const auto end = static_cast<off_t>(size);
    while (::ftruncate(fd_, end) != 0) {
      if (errno != EINTR) return cutFailure(errno);
    }
    if (::lseek(fd_, end, SEEK_SET) < 0) return cutFailure(errno);
    return PlatformError::none();
  }

  FileIdentity identity() const override { return identity_; }

  // A close can fail because the file system could not store the last
  // bytes after all. A spare descriptor of the same open file keeps it
  // at hand, so that it can still be cut back to its last whole line.
  PlatformError close() override {
    if (fd_ < 0) return PlatformError::none();
    const int spare =
        regular_ && !closeFailed_ ? ::fcntl(fd_, F_DUPFD_CLOEXEC, 0) : -1;
    const int result = ::close(fd_);
    const int errorCode = errno;
    fd_ = -1;
    if (result == 0 || closeFailed_) {
      if (spare >= 0) ::close(spare);
      return PlatformError::none();
    }
    closeFailed_ = true;
    fd_ = spare;
    return PlatformError(posixCloseFailureNumber(errorCode));
  }

 private:
  static PlatformError cutFailure(int errorCode) {
    return PlatformError(posixWriteFailureNumber(errorCode, FileKind::kDisk));
  }

  // Whether an interrupted write-out, begun when `endSignalsAtStart`
  // end signals had come, is to be given up.
  bool giveUpWait(int endSignalsAtStart) {
    const int endSignals = PosixBreakRequest::endSignalsSoFar();
    if (endSignals == 0) return false;
    if (endSignals != endSignalsAtStart) return true;
    return afterBreak_.over();
  }

  int fd_;
  FileKind kind_;
  bool regular_;
  FileIdentity identity_;
  bool closeFailed_ = false;
  WaitAfterBreak afterBreak_;
};

}  // namespace

std::string PosixFileSystem::resolveName(const std::string& name) const {
  return names_ == Names::kDeckNames ? resolveFileName(name) : name;
}

bool PosixFileSystem::acceptable(const std::string& name) const {
  return acceptableName(name, wildcards_ == Wildcards::kRefused);
}

PlatformResult<std::unique_ptr<InputFile>> PosixFileSystem::openForReading(
    const std::string& name, OpenRole role) {
  if (!acceptable(name)) {
    return PlatformError(error::kBadFileName);
  }
  const std::string path = resolveName(name);
  // A trial open never waits, for a FIFO without a writer say: it takes
  // a regular file or nothing.
  const bool trial = role == OpenRole::kTrialOpen;
  int fd = openFile(path, O_RDONLY | (trial ? O_NONBLOCK : 0), waits_);
  if (fd < 0) return openFailure(role, errno, path);
  struct stat info;
  int refusal = ::fstat(fd, &info) != 0 ? errno : 0;
  if (refusal == 0 && S_ISDIR(info.st_mode)) refusal = EISDIR;
  if (refusal == 0 && trial && !S_ISREG(info.st_mode)) refusal = EINVAL;
  if (refusal == 0 && !trial) refusal = takeLock(fd, info, role);
  if (refusal != 0) {
    ::close(fd);
    return openFailure(role, refusal, path);
  }
  return std::unique_ptr<InputFile>(
      std::make_unique<PosixInputFile>(fd, info, waits_));
}

PlatformResult<std::unique_ptr<OutputFile>> PosixFileSystem::openForWriting(
    const std::string& name, std::optional<FileIdentity> alreadyOpen) {
  constexpr OpenRole kRole = OpenRole::kOutputDeck;
  const PlatformError sameFile(error::kFileAlreadyOpen);
  if (!acceptable(name)) {
    return PlatformError(error::kBadFileName);
  }
  const std::string path = resolveName(name);
  struct stat info;
  if (alreadyOpen && ::stat(path.c_str(), &info) == 0 &&
      posixFileIdentity(info) == *alreadyOpen) {
    return sameFile;
  }
  int fd = openFile(path, O_WRONLY | O_CREAT, waits_, 0666);
  if (fd < 0) return openFailure(kRole, errno, path);
  // The name may have been pointed at the open file between the look
  // and the open; nothing has been written, so refusing now is in time.
  if (::fstat(fd, &info) != 0) {
    int errorCode = errno;
    ::close(fd);
    return openFailure(kRole, errorCode, path);
  }
  if (alreadyOpen && posixFileIdentity(info) == *alreadyOpen) {
    ::close(fd);
    return sameFile;
  }
  // Only now, with the same-file refusal settled, and before anything is
  // cut: a deck that another run holds is left whole.
  if (int held = takeLock(fd, info, kRole); held != 0) {
    ::close(fd);
    return openFailure(kRole, held, path);
  }
  return std::unique_ptr<OutputFile>(
      std::make_unique<PosixOutputFile>(fd, info));
}

}  // namespace decktag
