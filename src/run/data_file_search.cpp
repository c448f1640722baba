#include "run/data_file_search.h"

#include <string_view>
#include <utility>

#include "platform/break_request.h"
#include "platform/console.h"
#include "platform/environment.h"
#include "platform/error_numbers.h"
#include "support/error_locations.h"

namespace decktag {

namespace {

// The data file in the directory an entry names. An empty entry gives
// the data file in the root directory.
std::string candidateIn(std::string_view entry, char directorySeparator) {
  std::string path(entry);
  if (path.empty() || path.back() != directorySeparator) {
    path += directorySeparator;
  }
  return path + DataFileSearch::kDataFileName;
}

void showNotFound(Console& console) {
  // Row 10, column 1 always lies on the screen.
  console.moveTo(10, 1);
  console.beep();
  console.write("ERROR: Cannot find ");
  console.write(DataFileSearch::kDataFileName);
  console.endLine();
  console.write("       Must be in path or current directory");
  console.endLine();
  console.endLine();
  console.write("       Program terminated");
  console.endLine();
}

}  // namespace

bool DataFileSearch::broken() const {
  return breakRequest_ != nullptr && breakRequest_->requested();
}

Result<std::optional<FoundDataFile>> DataFileSearch::find(Console& console) {
  const std::string searchPath = environment_.variable("PATH");
  // Where the next entry of the search path starts. Text after a final
  // separator is no entry, so the search ends once this reaches the end.
  std::size_t nextEntry = 0;
  std::string candidate = kDataFileName;
  for (;;) {
    if (broken()) return std::optional<FoundDataFile>();
    PlatformResult<std::unique_ptr<InputFile>> opened =
        files_.openForReading(candidate, OpenRole::kTrialOpen);
    if (opened.ok()) {
      return std::optional<FoundDataFile>(
          FoundDataFile{std::move(candidate), std::move(opened.value())});
    }
    // With no file handle free, every later trial would fail alike, and
    // the data file would be reported missing from places that hold it.
    if (opened.error().number() == error::kTooManyFiles) {
      return RunError::from(opened.error(), location::kSearchDataFile);
    }
    // Whatever else kept this candidate from opening, the next one is
    // tried.
    if (held_.empty() && opened.error().number() == error::kPermissionDenied) {
      held_ = candidate;
    }
    if (nextEntry >= searchPath.size()) break;
    std::size_t end = searchPath.find(conventions_.entrySeparator, nextEntry);
    if (end == std::string::npos) end = searchPath.size();
    candidate = candidateIn(
        std::string_view(searchPath).substr(nextEntry, end - nextEntry),
        conventions_.directorySeparator);
    nextEntry = end + 1;
  }
  if (broken()) return std::optional<FoundDataFile>();
  showNotFound(console);
  return std::optional<FoundDataFile>();
}

}  // namespace decktag
