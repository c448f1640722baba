#ifndef DECKTAG_NATIVE_NATIVE_PLATFORM_H_
#define DECKTAG_NATIVE_NATIVE_PLATFORM_H_

// The programs' choice of the realisation of the platform for the
// system they are built for. This folder is the one place that makes
// it: the platform's contract and the components never test the system.
#include <string>

#ifdef _WIN32
#include "platform/windows/windows_environment.h"
#include "platform/windows/windows_file_replacer.h"
#include "platform/windows/windows_file_system.h"
#include "platform/windows/windows_platform.h"
#else
#include "platform/posix/posix_environment.h"
#include "platform/posix/posix_file_replacer.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/posix_platform.h"
#endif

namespace decktag {

#ifdef _WIN32
using NativePlatform = WindowsPlatform;
using NativeFileSystem = WindowsFileSystem;
using NativeFileReplacer = WindowsFileReplacer;
#else
using NativePlatform = PosixPlatform;
using NativeFileSystem = PosixFileSystem;
using NativeFileReplacer = PosixFileReplacer;
#endif

// The file system of a tool, which takes names exactly as given: as
// they are on Windows, in either case on a POSIX system.
inline NativeFileSystem toolFileSystem() {
#ifdef _WIN32
  return WindowsFileSystem();
#else
  return PosixFileSystem(PosixFileSystem::Names::kExact);
#endif
}

// The file system of the language server, which opens the files of a
// deck's folder as decktag started in that folder opens them: wildcards
// are refused in the names decktag would see (FolderFileSystem does
// that), not in the folder's own name. Windows allows them in no name.
inline NativeFileSystem serverFileSystem() {
#ifdef _WIN32
  return WindowsFileSystem();
#else
  return PosixFileSystem(PosixFileSystem::Names::kDeckNames, FileWaits(),
                         PosixFileSystem::Wildcards::kRefusedByTheCaller);
#endif
}

// The command tail of the process, before any platform exists: on
// Windows its raw command line, elsewhere its arguments.
inline std::string nativeCommandTail([[maybe_unused]] int argc,
                                     [[maybe_unused]] char** argv) {
#ifdef _WIN32
  return WindowsEnvironment().commandTail();
#else
  return PosixEnvironment(argc, argv, nullptr).commandTail();
#endif
}

}  // namespace decktag

#endif  // DECKTAG_NATIVE_NATIVE_PLATFORM_H_
