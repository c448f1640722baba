#include "lsp/folder_file_system.h"

#include <string_view>

#include "platform/error_numbers.h"

namespace decktag {

namespace {

bool isSeparator(char c, bool windows) {
  return c == '/' || (windows && c == '\\');
}

bool hasDrive(const std::string& name) {
  return name.size() >= 2 && name[1] == ':';
}

// decktag refuses a name with a wildcard before the system sees it; the
// folder's own name is no part of what decktag would be given.
bool hasWildcard(const std::string& name) {
  return name.find_first_of("*?") != std::string::npos;
}

}  // namespace

std::string FolderFileSystem::nameInFolder(const std::string& name) const {
  const bool windows = conventions_.directorySeparator == '\\';
  if (windows && hasDrive(name)) return name;
  // A second separator marks a share, which has no drive to add. For a name of one character
  // c_str()[1] is the closing NUL, so the read stays in bounds.
  if (!name.empty() && isSeparator(name[0], windows)) {
    // The root directory of the folder's drive.
    if (windows && hasDrive(folder_) && !isSeparator(name.c_str()[1], true)) {
      return folder_.substr(0, 2) + name;
    }
    return name;
  }
  if (folder_.empty() || folder_ == ".") return name;
  std::string inFolder = folder_;
  // A folder such as "/" or "D:\" already ends in a separator and must not get a second one.
  if (!isSeparator(inFolder.back(), windows)) {
    inFolder += conventions_.directorySeparator;
  }
  return inFolder + name;
}

PlatformResult<std::unique_ptr<InputFile>> FolderFileSystem::openForReading(
    const std::string& name, OpenRole role) {
  if (hasWildcard(name)) return PlatformError(error::kBadFileName);
  return files_.openForReading(nameInFolder(name), role);
}

PlatformResult<std::unique_ptr<OutputFile>> FolderFileSystem::openForWriting(
    const std::string& name, std::optional<FileIdentity> alreadyOpen) {
  if (hasWildcard(name)) return PlatformError(error::kBadFileName);
  return files_.openForWriting(nameInFolder(name), alreadyOpen);
}

}  // namespace decktag
