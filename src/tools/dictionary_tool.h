#ifndef DECKTAG_TOOLS_DICTIONARY_TOOL_H_
#define DECKTAG_TOOLS_DICTIONARY_TOOL_H_

#include <ostream>
#include <string>
#include <vector>

namespace decktag {
class FileReplacer;
class FileSystem;
}  // namespace decktag

// The data file tool, decktag-dict: lists, checks and builds data files
// with the loader's own byte rules, and explains how decktag tags a deck.
namespace decktag::dictionary_tool {

inline constexpr int kClean = 0;
inline constexpr int kProblemsFound = 1;
inline constexpr int kFailed = 2;

// Runs the tool on its arguments (without the program name) and
// returns the exit status: 0 when all went well, 1 when check found
// problems or explain found untagged cards, 2 for bad arguments or a
// file that cannot be read, loaded or written. Files are read through
// `files` and written whole through `replacer`, so that a data file
// being rebuilt is never seen half written.
int run(const std::vector<std::string>& arguments, FileSystem& files,
        FileReplacer& replacer, std::ostream& out, std::ostream& err);

}  // namespace decktag::dictionary_tool

#endif  // DECKTAG_TOOLS_DICTIONARY_TOOL_H_
