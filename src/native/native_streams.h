#ifndef DECKTAG_NATIVE_NATIVE_STREAMS_H_
#define DECKTAG_NATIVE_NATIVE_STREAMS_H_

// The language server's standard input and output on the system it is
// built for, taken byte for byte, and its environment.
#ifdef _WIN32
#include "platform/windows/handle_byte_input.h"
#include "platform/windows/handle_byte_output.h"
#include "platform/windows/windows_environment.h"
#else
#include "platform/posix/fd_byte_input.h"
#include "platform/posix/fd_byte_output.h"
#include "platform/posix/process_environment.h"
// POSIX declares environ in no header; glibc does only for _GNU_SOURCE.
extern char** environ;  // NOLINT(readability-redundant-declaration)
#endif

namespace decktag {

struct NativeStreams {
#ifdef _WIN32
  HandleByteInput input{HandleByteInput::standardInput()};
  HandleByteOutput output{HandleByteInput::standardOutput()};
#else
  FdByteInput input{0};
  FdByteOutput output{1};
#endif
};

// The environment the server searches PATH in.
#ifdef _WIN32
inline WindowsEnvironment nativeEnvironment(int, char**) {
  return WindowsEnvironment();
}
#else
inline ProcessEnvironment nativeEnvironment(int argc, char** argv) {
  return ProcessEnvironment(argc, argv, environ);
}
#endif

}  // namespace decktag

#endif  // DECKTAG_NATIVE_NATIVE_STREAMS_H_
