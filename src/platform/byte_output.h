#ifndef DECKTAG_PLATFORM_BYTE_OUTPUT_H_
#define DECKTAG_PLATFORM_BYTE_OUTPUT_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_identity.h"

namespace decktag {

// What an output has given up: how many bytes, and the system's words
// for the failure that lost the first of them.
struct OutputLoss {
  std::uint64_t bytes = 0;
  std::string reason;
};

// Where the console's bytes finally go: standard output in the program,
// a string in tests. A write that fails is given up: nothing shown on
// the screen may stop the conversion, but what was lost is kept count
// of, so that the end of the run can tell it.
class ByteOutput {
 public:
  virtual ~ByteOutput() = default;
  virtual void write(std::string_view bytes) = 0;
  // Whether a write has failed, so that bytes were lost: where the
  // output is the only way to the other side (the language server's
  // client), there is no point in going on.
  virtual bool failed() const { return false; }
  // The bytes given up so far; none for an output that cannot fail.
  virtual OutputLoss loss() const { return {}; }
  // The file the bytes go to, where it keeps them (a disk file, a
  // FIFO), so that it is not also one of the run's files. Nothing for a
  // device such as a terminal, a console or the null device: the card
  // deck may well be read from the terminal the screen is drawn on.
  virtual std::optional<FileIdentity> identity() const { return std::nullopt; }
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_BYTE_OUTPUT_H_
