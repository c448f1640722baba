#ifndef DECKTAG_NATIVE_NATIVE_PATHS_H_
#define DECKTAG_NATIVE_NATIVE_PATHS_H_

#include "platform/path_conventions.h"

namespace decktag {

// The conventions of the system the programs are built for.
#ifdef _WIN32
inline constexpr PathConventions kNativePaths = kWindowsPaths;
#else
inline constexpr PathConventions kNativePaths = kPosixPaths;
#endif

}  // namespace decktag

#endif  // DECKTAG_NATIVE_NATIVE_PATHS_H_
