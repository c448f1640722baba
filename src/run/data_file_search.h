#ifndef DECKTAG_RUN_DATA_FILE_SEARCH_H_
#define DECKTAG_RUN_DATA_FILE_SEARCH_H_

#include <memory>
#include <optional>
#include <string>

#include "native/native_paths.h"
#include "platform/file_system.h"
#include "support/run_error.h"

namespace decktag {

class BreakRequest;
class Console;
class Environment;

// The data file as the search found it: the path that opened and the
// trial file, still open.
struct FoundDataFile {
  std::string path;
  std::unique_ptr<InputFile> file;
};

// Looks for the data file in the working directory, then in every entry
// of PATH in order, the entries separated and the data file's name
// joined to them as the system's conventions say. Failed trial opens
// only move the search on, but for want of a free file handle: that says
// nothing about the place tried, so it ends the search as an error. A
// break requested meanwhile ends the search too.
class DataFileSearch {
 public:
  static constexpr const char* kDataFileName = "VELTRA.FND";

  DataFileSearch(FileSystem& files, const Environment& environment,
                 const BreakRequest* breakRequest = nullptr,
                 PathConventions conventions = kNativePaths)
      : files_(files),
        environment_(environment),
        breakRequest_(breakRequest),
        conventions_(conventions) {}

  // The first place where the data file opens. When it is nowhere, the
  // search's message is shown on `console` and nothing is returned.
  // A trial that finds no free file handle is error 67, unshown. A
  // break requested before a trial ends the search at once: nothing is
  // shown and nothing returned.
  Result<std::optional<FoundDataFile>> find(Console& console);

  // After a search that found nothing: the first place where a data file
  // was there but another program held it, so that it could not be
  // opened (error 70). Empty when there was none. The screen still says
  // the data file cannot be found, since every failed trial is passed
  // over; this tells why where someone reads it.
  const std::string& heldByAnotherProgram() const { return held_; }

 private:
  bool broken() const;

  FileSystem& files_;
  const Environment& environment_;
  const BreakRequest* breakRequest_;
  PathConventions conventions_;
  std::string held_;
};

}  // namespace decktag

#endif  // DECKTAG_RUN_DATA_FILE_SEARCH_H_
