#ifndef DECKTAG_PLATFORM_STANDARD_STREAMS_H_
#define DECKTAG_PLATFORM_STANDARD_STREAMS_H_

#include <optional>
#include <string_view>

#include "platform/file_identity.h"

namespace decktag {

enum class StandardStream { kOutput, kError };

// The words a line on standard error names the stream with.
inline std::string_view standardStreamName(StandardStream stream) {
  return stream == StandardStream::kOutput ? "standard output"
                                           : "standard error";
}

// Standard output and standard error as files: a shell's redirection
// can make either of them the card deck, the output deck or the data
// file, and the screen's text written there would corrupt it.
class StandardStreams {
 public:
  virtual ~StandardStreams() = default;
  // The file `stream` writes to, where it is one that keeps what is
  // written (ByteOutput::identity).
  virtual std::optional<FileIdentity> identity(StandardStream stream) const = 0;
  // Nothing more reaches `stream` from now on, the line on standard
  // error included: it is one of the run's files.
  virtual void shut(StandardStream stream) = 0;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_STANDARD_STREAMS_H_
