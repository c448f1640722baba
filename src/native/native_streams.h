#ifndef DECKTAG_NATIVE_NATIVE_STREAMS_H_
#define DECKTAG_NATIVE_NATIVE_STREAMS_H_

// The language server's standard input and output on the system it is
// built for, taken byte for byte, and its environment.
#ifdef _WIN32
#include "platform/windows/windows_byte_input.h"
#include "platform/windows/windows_byte_output.h"
#include "platform/windows/windows_environment.h"
#else
#include "platform/posix/posix_byte_input.h"
#include "platform/posix/posix_byte_output.h"
#include "platform/posix/posix_environment.h"
// POSIX declares environ in no header; glibc does only for _GNU_SOURCE.
extern char** environ;  // NOLINT(readability-redundant-declaration)
#endif

namespace decktag {

struct NativeStreams {
#ifdef _WIN32
  WindowsByteInput input{WindowsByteInput::standardInput()};
  WindowsByteOutput output{WindowsByteInput::standardOutput()};
#else
  PosixByteInput input{0};
  PosixByteOutput output{1};
#endif
};

// The environment the server searches PATH in.
#ifdef _WIN32
inline WindowsEnvironment nativeEnvironment(int, char**) {
  return WindowsEnvironment();
}
#else
inline PosixEnvironment nativeEnvironment(int argc, char** argv) {
  return PosixEnvironment(argc, argv, environ);
}
#endif

}  // namespace decktag

#endif  // DECKTAG_NATIVE_NATIVE_STREAMS_H_
