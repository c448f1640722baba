#ifndef DECKTAG_PLATFORM_POSIX_NAME_RESOLVER_H_
#define DECKTAG_PLATFORM_POSIX_NAME_RESOLVER_H_

#include <string>
#include <string_view>

namespace decktag {

// Finds the file a name means on a file system that tells upper and
// lower case apart, where the run's names arrive upper-cased. The path
// is taken component by component ("/" separates them): a component
// that exists as written is used as written; otherwise the directory's
// entry that equals it ignoring the case of A to Z, the first in byte
// order if there are several; otherwise it is kept as written, so that
// a new file is created under the name the user gave. Absolute and
// relative paths, empty, "." and ".." components stay as they are.
std::string resolveFileName(std::string_view name);

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_POSIX_NAME_RESOLVER_H_
