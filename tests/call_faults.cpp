// A library that the fault tests preload into decktag to fail the system
// calls of one file, as a disk, a network file system or a full quota
// fails them: one call at its Nth call on that file, or every call from
// the Nth on. Only calls on the file are counted and failed: its opens
// by name, and the calls on a descriptor an open of it returned, or a
// copy of one. The environment says what fails:
//
//   DECKTAG_FAULT_FILE    the file, by the last component of its path
//   DECKTAG_FAULT_CALL    open, fstat, flock, fcntl, write, ftruncate,
//                         lseek or close
//   DECKTAG_FAULT_AT      the call that fails, 1 for the first
//   DECKTAG_FAULT_ONWARD  when set, every later call of it fails too
//   DECKTAG_FAULT_ERROR   the error code the calls fail with
//   DECKTAG_FAULT_LOG     a file that each call on the file is told to,
//                         its name on a line of its own
//
// The program is single-threaded, and so is this.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMostDescriptors = 4096;
bool watched[kMostDescriptors];

// The next definition of `name` after this library's: the C library's,
// or a sanitizer's in the program before it.
template <typename Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

using OpenFunction = int (*)(const char*, int, ...);
using WriteFunction = ssize_t (*)(int, const void*, size_t);
using CloseFunction = int (*)(int);

const char* setting(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

bool isTheFile(const char* path) {
  const char* file = std::getenv("DECKTAG_FAULT_FILE");
  if (file == nullptr || path == nullptr) return false;
  const char* slash = std::strrchr(path, '/');
  return std::strcmp(slash != nullptr ? slash + 1 : path, file) == 0;
}

bool isWatched(int fd) {
  return fd >= 0 && fd < kMostDescriptors && watched[fd];
}

void watch(int fd, bool on) {
  if (fd >= 0 && fd < kMostDescriptors) watched[fd] = on;
}

// Appends the name of the call to the log, errno left as it was.
void tell(const char* call) {
  const char* log = std::getenv("DECKTAG_FAULT_LOG");
  if (log == nullptr) return;
  static const auto open = next<OpenFunction>("open");
  static const auto write = next<WriteFunction>("write");
  static const auto close = next<CloseFunction>("close");
  const int savedErrno = errno;
  const int fd = open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd >= 0) {
    const std::size_t length = std::strlen(call);
    char line[32];
    std::memcpy(line, call, length);
    line[length] = '\n';
    write(fd, line, length + 1);
    close(fd);
  }
  errno = savedErrno;
}

// Whether this call of `call` on the file is to fail; every call on the
// file counts for its own kind only.
bool failsNow(const char* call) {
  tell(call);
  if (std::strcmp(call, setting("DECKTAG_FAULT_CALL")) != 0) return false;
  static int calls = 0;
  ++calls;
  const int at = std::atoi(setting("DECKTAG_FAULT_AT"));
  const bool onward = *setting("DECKTAG_FAULT_ONWARD") != '\0';
  return at > 0 && (calls == at || (onward && calls > at));
}

int failure() {
  errno = std::atoi(setting("DECKTAG_FAULT_ERROR"));
  return -1;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  static const auto real = next<OpenFunction>("open");
  mode_t mode = 0;
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    va_list arguments;
    va_start(arguments, flags);
    mode = va_arg(arguments, mode_t);
    va_end(arguments);
  }
  const bool theFile = isTheFile(path);
  if (theFile && failsNow("open")) return failure();
  const int fd = real(path, flags, mode);
  if (theFile) watch(fd, fd >= 0);
  return fd;
}

int fstat(int fd, struct stat* info) noexcept {
  static const auto real = next<int (*)(int, struct stat*)>("fstat");
  if (isWatched(fd) && failsNow("fstat")) return failure();
  return real(fd, info);
}

int flock(int fd, int operation) noexcept {
  static const auto real = next<int (*)(int, int)>("flock");
  if (isWatched(fd) && failsNow("flock")) return failure();
  return real(fd, operation);
}

// Every command takes one argument or none; passed on as a pointer, as
// the C library's own wrappers do.
int fcntl(int fd, int command, ...) {
  static const auto real = next<int (*)(int, int, ...)>("fcntl");
  va_list arguments;
  va_start(arguments, command);
  void* argument = va_arg(arguments, void*);
  va_end(arguments);
  const bool theFile = isWatched(fd);
  if (theFile && failsNow("fcntl")) return failure();
  const int result = real(fd, command, argument);
  if (theFile && (command == F_DUPFD || command == F_DUPFD_CLOEXEC)) {
    watch(result, result >= 0);
  }
  return result;
}

ssize_t write(int fd, const void* data, size_t size) {
  static const auto real = next<WriteFunction>("write");
  if (isWatched(fd) && failsNow("write")) return failure();
  return real(fd, data, size);
}

int ftruncate(int fd, off_t length) noexcept {
  static const auto real = next<int (*)(int, off_t)>("ftruncate");
  if (isWatched(fd) && failsNow("ftruncate")) return failure();
  return real(fd, length);
}

off_t lseek(int fd, off_t offset, int whence) noexcept {
  static const auto real = next<off_t (*)(int, off_t, int)>("lseek");
  if (isWatched(fd) && failsNow("lseek")) return failure();
  return real(fd, offset, whence);
}

// A close that fails has let the descriptor go all the same, as on
// Linux, where only a descriptor that is none stays as it was.
int close(int fd) {
  static const auto real = next<CloseFunction>("close");
  if (!isWatched(fd)) return real(fd);
  watch(fd, false);
  const bool fails = failsNow("close");
  const int result = real(fd);
  return fails ? failure() : result;
}

}  // extern "C"
