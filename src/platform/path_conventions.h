#ifndef DECKTAG_PLATFORM_PATH_CONVENTIONS_H_
#define DECKTAG_PLATFORM_PATH_CONVENTIONS_H_

namespace decktag {

// How a system writes a list of directories, as in PATH, and a file
// name inside a directory.
struct PathConventions {
  char entrySeparator;
  char directorySeparator;
};

inline constexpr PathConventions kPosixPaths{':', '/'};
inline constexpr PathConventions kWindowsPaths{';', '\\'};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_PATH_CONVENTIONS_H_
