#ifndef DECKTAG_SUPPORT_VERSION_H_
#define DECKTAG_SUPPORT_VERSION_H_

#include <string>
#include <string_view>

namespace decktag {

// The version of decktag and its tools, the project's own, which the
// build hands in.
inline constexpr std::string_view kVersion = DECKTAG_VERSION;

// What `PROGRAM --version` writes, alike for the three programs: the
// program and its version on the first line, which scripts read, then
// who holds the copyright and under which licence it is given, as the
// file LICENSE says.
std::string versionText(std::string_view program);

}  // namespace decktag

#endif  // DECKTAG_SUPPORT_VERSION_H_
