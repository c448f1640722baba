#ifndef DECKTAG_LSP_FILE_URI_H_
#define DECKTAG_LSP_FILE_URI_H_

#include <optional>
#include <string>
#include <string_view>

#include "native/native_paths.h"

namespace decktag {

// Between the client's file URIs and the names of the file system.
namespace file_uri {

// The file name of a "file:" URI, percent escapes decoded: on a POSIX
// system "file:///home/a/B.DCK" is /home/a/B.DCK; on Windows
// "file:///c%3A/decks/B.DCK" is c:\decks\B.DCK and a host names a
// share (\\host\share\...). Nothing for any other URI, a bad escape or
// a name with a NUL byte.
std::optional<std::string> pathOf(std::string_view uri,
                                  PathConventions conventions = kNativePaths);
// The folder the file of `path` stands in, as a name that leads to it:
// "/" for a file in the root directory, "." for a bare name.
std::string folderOf(const std::string& path,
                     PathConventions conventions = kNativePaths);
// The name of the file of `path` without its folder.
std::string nameOf(const std::string& path,
                   PathConventions conventions = kNativePaths);

}  // namespace file_uri

}  // namespace decktag

#endif  // DECKTAG_LSP_FILE_URI_H_
