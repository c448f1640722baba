#ifndef DECKTAG_PLATFORM_SYSTEM_KIND_H_
#define DECKTAG_PLATFORM_SYSTEM_KIND_H_

namespace decktag {

// The kind of system a program runs on, for the texts that speak of its
// conventions to the user: its separators, its ends and its manuals.
enum class SystemKind { kPosix, kWindows };

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_SYSTEM_KIND_H_
