#ifndef DECKTAG_LSP_DATA_FILE_LOADER_H_
#define DECKTAG_LSP_DATA_FILE_LOADER_H_

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "dictionary/card_dictionary.h"
#include "native/native_paths.h"
#include "platform/file_system.h"

namespace decktag {

class Environment;

// The data file of a deck as decktag would find and load it, or why it
// would not.
struct DeckDataFile {
  enum class Kind { kLoaded, kMissing, kFailed };
  Kind kind = Kind::kMissing;
  // Where it was found or where the setting names it.
  std::string path;
  // Loaded: the card names.
  std::optional<CardDictionary> dictionary;
  // Missing or failed: decktag's own words, and for a failure its error
  // number.
  std::string message;
  int errorNumber = 0;
};

// Finds and loads the data file of a deck and loads it again whenever
// its bytes change. Each look is cheap: the search's trial opens and
// one read of the file, which is small; the names are loaded again only
// when the found file or its bytes differ from the last look.
class DataFileLoader {
 public:
  DataFileLoader(FileSystem& files, const Environment& environment,
                 PathConventions conventions = kNativePaths)
      : files_(files), environment_(environment), conventions_(conventions) {}

  // The data file to take instead of searching, as a setting names it
  // (relative names inside the deck's folder); nothing to search again.
  void setConfigured(std::optional<std::string> path);
  const std::optional<std::string>& configured() const { return configured_; }

  // The data file for a deck in `folder`, as decktag started there
  // would have it now. The same object as at the last look while
  // nothing has changed, so that callers can tell by the pointer.
  std::shared_ptr<const DeckDataFile> forFolder(const std::string& folder);

  // Largest data file compared by its bytes; a larger one is loaded
  // anew at every look.
  static constexpr std::size_t kMaxKeptBytes = std::size_t{16} << 20;

 private:
  struct Look {
    std::string path;
    std::optional<std::string> bytes;
    std::shared_ptr<const DeckDataFile> result;
  };

  std::shared_ptr<const DeckDataFile> look(const std::string& folder,
                                           const Look* last, Look& now);

  FileSystem& files_;
  const Environment& environment_;
  PathConventions conventions_;
  std::optional<std::string> configured_;
  std::map<std::string, Look> looks_;
};

}  // namespace decktag

#endif  // DECKTAG_LSP_DATA_FILE_LOADER_H_
