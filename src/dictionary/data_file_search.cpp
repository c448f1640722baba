#include "dictionary/data_file_search.h"

#include <string_view>
#include <utility>

#include "platform/break_request.h"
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

DataFileSearchOutcome endedByBreak() {
  DataFileSearchOutcome outcome;
  outcome.kind = DataFileSearchOutcome::Kind::kBroken;
  return outcome;
}

}  // namespace

bool DataFileSearch::broken() const {
  return breakRequest_ != nullptr && breakRequest_->requested();
}

Result<DataFileSearchOutcome> DataFileSearch::find() {
  const std::string searchPath = environment_.variable("PATH");
  // Where the next entry of the search path starts. Text after a final
  // separator is no entry, so the search ends once this reaches the end.
  std::size_t nextEntry = 0;
  std::string candidate = kDataFileName;
  DataFileSearchOutcome outcome;
  for (;;) {
    if (broken()) return endedByBreak();
    PlatformResult<std::unique_ptr<InputFile>> opened =
        files_.openForReading(candidate, OpenRole::kTrialOpen);
    if (opened.ok()) {
      outcome.kind = DataFileSearchOutcome::Kind::kFound;
      outcome.path = std::move(candidate);
      outcome.file = std::move(opened.value());
      return outcome;
    }
    // With no file handle free, every later trial would fail alike, and
    // the data file would be reported missing from places that hold it.
    if (opened.error().number() == error::kTooManyFiles) {
      return RunError::from(opened.error(), location::kSearchDataFile);
    }
    // Whatever else kept this candidate from opening, the next one is
    // tried.
    if (outcome.heldByAnotherProgram.empty() &&
        opened.error().number() == error::kPermissionDenied) {
      outcome.heldByAnotherProgram = candidate;
    }
    if (nextEntry >= searchPath.size()) break;
    std::size_t end = searchPath.find(conventions_.entrySeparator, nextEntry);
    if (end == std::string::npos) end = searchPath.size();
    candidate = candidateIn(
        std::string_view(searchPath).substr(nextEntry, end - nextEntry),
        conventions_.directorySeparator);
    nextEntry = end + 1;
  }
  if (broken()) return endedByBreak();
  return outcome;
}

}  // namespace decktag
