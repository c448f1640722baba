#ifndef DECKTAG_RUN_NATIVE_PLATFORM_H_
#define DECKTAG_RUN_NATIVE_PLATFORM_H_

// The one place where the programs choose the realisation of the
// platform for the system they are built for.
#ifdef _WIN32
#include "platform/windows/windows_file_system.h"
#include "platform/windows/windows_system_platform.h"
#else
#include "platform/posix/posix_file_system.h"
#include "platform/posix/system_platform.h"
#endif

namespace decktag {

#ifdef _WIN32
using NativePlatform = WindowsSystemPlatform;
using NativeFileSystem = WindowsFileSystem;
#else
using NativePlatform = SystemPlatform;
using NativeFileSystem = PosixFileSystem;
#endif

}  // namespace decktag

#endif  // DECKTAG_RUN_NATIVE_PLATFORM_H_
