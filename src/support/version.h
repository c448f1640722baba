#ifndef DECKTAG_SUPPORT_VERSION_H_
#define DECKTAG_SUPPORT_VERSION_H_

#include <string_view>

namespace decktag {

// The version of decktag and its tools, the project's own, which the
// build hands in.
inline constexpr std::string_view kVersion = DECKTAG_VERSION;

}  // namespace decktag

#endif  // DECKTAG_SUPPORT_VERSION_H_
