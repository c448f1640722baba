/*
 * Turns file URIs into file names and splits file names into folder and name, under POSIX or
 * Windows conventions. A URI is cut into host and path first and decoded after, so an escaped
 * delimiter cannot move the cuts. Nothing here asks the file system; the results come from the
 * text alone.
 */
#include "lsp/file_uri.h"

namespace decktag {

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes in one pass, so "%2541" becomes "%41" and is not decoded again. A "+" stays as it is.
std::optional<std::string> decoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Two characters must follow the percent sign: in "/a%2" it is at 2 and 2 + 2 reaches the size
    // 4, so the escape is refused.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = hexValue(text[i + 1]);
    const int low = hexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  if (out.find('\0') != std::string::npos) return std::nullopt;
  return out;
}

// Only `text` is lowered, so `prefix` must be given in lower case.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool isDriveLetter(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'a' && path[0] <= 'z') ||
          (path[0] >= 'A' && path[0] <= 'Z'));
}

}  // namespace

std::optional<std::string> file_uri::pathOf(std::string_view uri,
                                            PathConventions conventions) {
  if (!startsWithIgnoringCase(uri, "file://")) return std::nullopt;
  uri.remove_prefix(7);
  // Cut before decoding, so that "%3F" and "%23" stay in the name as "?" and "#".
  const std::size_t end = uri.find_first_of("?#");
  if (end != std::string_view::npos) uri = uri.substr(0, end);
  const std::size_t slash = uri.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::string_view host = uri.substr(0, slash);
  std::optional<std::string> path = decoded(uri.substr(slash));
  if (!path) return std::nullopt;
  const bool windows = conventions.directorySeparator == '\\';
  if (!windows) {
    if (!host.empty() && host != "localhost") return std::nullopt;
    return path;
  }
  // Runs on the decoded path, so an escaped slash becomes a separator too.
  for (char& c : *path) {
    if (c == '/') c = '\\';
  }
  if (!host.empty() && host != "localhost") {
    std::optional<std::string> server = decoded(host);
    if (!server) return std::nullopt;
    return "\\\\" + *server + *path;
  }
  // "\c:\decks\B.DCK": the drive letter follows the URI's first slash.
  if (isDriveLetter(std::string_view(*path).substr(1))) path->erase(0, 1);
  return path;
}

std::string file_uri::folderOf(const std::string& path,
                               PathConventions conventions) {
  const bool windows = conventions.directorySeparator == '\\';
  const std::size_t last = windows ? path.find_last_of("\\/")
                                   : path.rfind(conventions.directorySeparator);
  if (last == std::string::npos) {
    // "C:B.DCK" is relative to the current folder of drive C, so the drive must stay: "C:" and not
    // ".".
    if (windows && isDriveLetter(path)) return path.substr(0, 2);
    return ".";
  }
  // The root directory keeps its separator: "/" and "C:\".
  const bool root = last == 0 || (windows && last == 2 && isDriveLetter(path));
  return path.substr(0, root ? last + 1 : last);
}

std::string file_uri::nameOf(const std::string& path,
                             PathConventions conventions) {
  const bool windows = conventions.directorySeparator == '\\';
  // The colon ends the folder part as well: "C:X.FND" gives "X.FND". A path that ends in a
  // separator gives an empty name.
  const std::size_t last = windows ? path.find_last_of("\\/:")
                                   : path.rfind(conventions.directorySeparator);
  return last == std::string::npos ? path : path.substr(last + 1);
}

}  // namespace decktag
