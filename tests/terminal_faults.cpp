// A library that the terminal tests preload into decktag to make its
// terminal refuse what a real one refuses now and then. What it refuses
// is read from the environment, each as the name of an errno:
//
//   DECKTAG_REFUSE_ECHO_BACK  every tcsetattr(3) that turns echo on,
//                             which is how the user's settings are put
//                             back after a run with echo off;
//   DECKTAG_REFUSE_OUTPUT     every write(2) to standard output.
//
// Everything else goes to the C library as it would.

#include <dlfcn.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// The errno named by the variable `name`, or 0 when it names none.
int refusal(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return 0;
  if (std::strcmp(value, "EIO") == 0) return EIO;
  if (std::strcmp(value, "ENOTTY") == 0) return ENOTTY;
  if (std::strcmp(value, "EAGAIN") == 0) return EAGAIN;
  return 0;
}

template <typename Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int tcsetattr(int fd, int when, const termios* mode) {
  const int error = refusal("DECKTAG_REFUSE_ECHO_BACK");
  if (error != 0 && mode != nullptr && (mode->c_lflag & ECHO) != 0) {
    errno = error;
    return -1;
  }
  using Call = int (*)(int, int, const termios*);
  static const Call call = next<Call>("tcsetattr");
  return call(fd, when, mode);
}

extern "C" ssize_t write(int fd, const void* bytes, size_t count) {
  const int error = fd == STDOUT_FILENO ? refusal("DECKTAG_REFUSE_OUTPUT") : 0;
  if (error != 0) {
    errno = error;
    return -1;
  }
  using Call = ssize_t (*)(int, const void*, size_t);
  static const Call call = next<Call>("write");
  return call(fd, bytes, count);
}
