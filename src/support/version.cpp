/*
 * Puts a version text together afresh at each call; only the program's name differs between
 * callers, and the last line too ends in a line feed.
 */
#include "support/version.h"

namespace decktag {

std::string versionText(std::string_view program) {
  return std::string(program) + " " + std::string(kVersion) +
         "\n"
         "Copyright (c) 2026 the decktag authors\n"
         "License MIT: <https://opensource.org/licenses/MIT>\n"
         "This is free software: you are free to change and redistribute "
         "it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace decktag
