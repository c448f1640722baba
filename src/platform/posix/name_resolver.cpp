/*
 * Rebuilds a path from left to right, looking each component up under the prefix already resolved,
 * so that a corrected spelling serves the lookups below it. With only data/Sub on disk, DATA/SUB
 * first becomes data/, and SUB is then sought there. A directory is scanned only when the exact
 * spelling is missing.
 */
#include "platform/posix/name_resolver.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <optional>

namespace decktag {

namespace {

char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  }
  return true;
}

// The first entry of `directory`, in byte order, that equals `component`
// ignoring case.
std::optional<std::string> findIgnoringCase(const std::string& directory,
                                            std::string_view component) {
  DIR* dir = ::opendir(directory.c_str());
  // A directory that cannot be opened counts as having no match.
  if (!dir) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view name(entry->d_name);
    if (!equalIgnoringCase(name, component)) continue;
    // std::string compares its bytes as unsigned values.
    if (!best || name < std::string_view(*best)) best = std::string(name);
  }
  ::closedir(dir);
  return best;
}

// Leading, doubled and trailing slashes yield empty components, which are copied without a lookup.
bool isPlainComponent(std::string_view component) {
  return !component.empty() && component != "." && component != "..";
}

}  // namespace

std::string resolveFileName(std::string_view name) {
  std::string resolved;
  resolved.reserve(name.size());
  // Once a component is found nowhere, nothing below it can exist.
  bool lost = false;
  std::size_t start = 0;
  while (true) {
    std::size_t slash = name.find('/', start);
    std::string_view component =
        name.substr(start, slash == std::string_view::npos ? std::string::npos
                                                           : slash - start);
    std::optional<std::string> match;
    if (!lost && isPlainComponent(component)) {
      std::string asWritten = resolved;
      asWritten.append(component);
      struct stat info;
      // lstat does not follow a link in the last place, so a dangling symbolic link counts as
      // existing and keeps its spelling.
      if (::lstat(asWritten.c_str(), &info) != 0) {
        // Any failure but a missing entry, such as a file used as a directory, skips the search
        // and ends all further lookups.
        if (errno == ENOENT) {
          match =
              findIgnoringCase(resolved.empty() ? "." : resolved, component);
        }
        lost = !match;
      }
    }
    resolved += match ? std::string_view(*match) : component;
    if (slash == std::string_view::npos) break;
    resolved += '/';
    start = slash + 1;
  }
  return resolved;
}

}  // namespace decktag
