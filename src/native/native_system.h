#ifndef DECKTAG_NATIVE_NATIVE_SYSTEM_H_
#define DECKTAG_NATIVE_NATIVE_SYSTEM_H_

#include "platform/system_kind.h"

namespace decktag {

// The kind of the system the programs are built for.
#ifdef _WIN32
inline constexpr SystemKind kNativeSystem = SystemKind::kWindows;
#else
inline constexpr SystemKind kNativeSystem = SystemKind::kPosix;
#endif

}  // namespace decktag

#endif  // DECKTAG_NATIVE_NATIVE_SYSTEM_H_
