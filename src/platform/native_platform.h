#ifndef DECKTAG_PLATFORM_NATIVE_PLATFORM_H_
#define DECKTAG_PLATFORM_NATIVE_PLATFORM_H_

// The one place where the programs choose the machine they run on.
#ifdef _WIN32
#include "platform/windows/windows_file_system.h"
#include "platform/windows/windows_system_platform.h"
#else
#include "platform/posix_file_system.h"
#include "platform/system_platform.h"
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

#endif  // DECKTAG_PLATFORM_NATIVE_PLATFORM_H_
