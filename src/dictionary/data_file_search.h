#ifndef DECKTAG_DICTIONARY_DATA_FILE_SEARCH_H_
#define DECKTAG_DICTIONARY_DATA_FILE_SEARCH_H_

#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/path_conventions.h"
#include "support/run_error.h"

namespace decktag {

class BreakRequest;
class Environment;

// What a search ended with: the data file it found, or why it found
// none.
struct DataFileSearchOutcome {
  enum class Kind { kFound, kNowhere, kBroken };
  Kind kind = Kind::kNowhere;
  // Found: the path that opened and the trial file, still open.
  std::string path;
  std::unique_ptr<InputFile> file;
  // Nowhere: the first place where a data file was there but another
  // program held it, so that it could not be opened (error 70). Empty
  // when there was none. decktag still says the data file cannot be
  // found, since every failed trial is passed over; this tells why
  // where someone reads it.
  std::string heldByAnotherProgram;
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
  // decktag's words when the data file is nowhere the search looks: the
  // first line ends with the data file's name, the second says where it
  // must be.
  static constexpr std::string_view kCannotFindText = "ERROR: Cannot find ";
  static constexpr std::string_view kWhereItMustBeText =
      "Must be in path or current directory";

  DataFileSearch(FileSystem& files, const Environment& environment,
                 const BreakRequest* breakRequest, PathConventions conventions)
      : files_(files),
        environment_(environment),
        breakRequest_(breakRequest),
        conventions_(conventions) {}

  // The first place where the data file opens, or that it is nowhere.
  // A trial that finds no free file handle is error 67. A break
  // requested before a trial ends the search at once. The search shows
  // nothing: what is said of its outcome is the caller's to say.
  Result<DataFileSearchOutcome> find();

 private:
  bool broken() const;

  FileSystem& files_;
  const Environment& environment_;
  const BreakRequest* breakRequest_;
  PathConventions conventions_;
};

}  // namespace decktag

#endif  // DECKTAG_DICTIONARY_DATA_FILE_SEARCH_H_
