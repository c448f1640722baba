#ifndef DECKTAG_PLATFORM_FILE_REPLACER_H_
#define DECKTAG_PLATFORM_FILE_REPLACER_H_

#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/platform_error.h"

namespace decktag {

// How a replacement ended: the error number, none when the file was
// replaced, and what the system said of the cause in its own words
// ("No space left on device"), which the number alone cannot tell: one
// number stands for many causes. The words are empty when the file was
// replaced or the replacer refused by itself (errors 55 and 75).
struct ReplaceResult {
  PlatformError error;
  std::string systemCause;

  bool ok() const { return error.ok(); }
};

// Writes a whole file so that a reader sees the old file or the new one
// and never a part of either: decktag may be loading a data file at the
// very moment decktag-dict rebuilds it.
class FileReplacer {
 public:
  virtual ~FileReplacer() = default;

  // Whether what `path` names may be replaced by a file: nothing is
  // there yet, or a regular file (a symbolic link is followed to what it
  // leads to). A directory, a device or a FIFO is no data file, and a
  // file put in its place would lose it.
  virtual bool mayReplace(const std::string& path) = 0;

  // Makes `bytes` the contents of the file named exactly `path`: they
  // are written to a new file in the same directory, brought to the disk
  // and then given the name. What the new file keeps of the old one
  // (its permissions, its owner) each system's replacer tells. On any
  // failure the file is as it was and nothing else is left behind; an
  // old file whose state cannot be read is a failure too, since the new
  // one could not keep what it has. Fails
  // before anything is made with error 55 when `path` leads to the file
  // `mustNotBe`, and with error 75 when it names what may not be
  // replaced.
  virtual ReplaceResult replace(const std::string& path, std::string_view bytes,
                                std::optional<FileIdentity> mustNotBe) = 0;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_FILE_REPLACER_H_
