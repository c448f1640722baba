/*
 * Compares standard output and standard error with a file's identity, shuts each one that matches
 * and reports whether there was a match.
 */
#include "run/stream_refusal.h"

#include <optional>

#include "platform/standard_streams.h"

namespace decktag {

bool refuseStreamsAs(StandardStreams& streams, FileIdentity file,
                     std::string_view description, std::string& notice) {
  bool refused = false;
  for (StandardStream stream :
       {StandardStream::kOutput, StandardStream::kError}) {
    if (streams.identity(stream) != file) continue;
    streams.shut(stream);
    refused = true;
    // The first notice stays: when both streams match, both are shut but only standard output is
    // named.
    if (!notice.empty()) continue;
    notice.append(standardStreamName(stream)).append(" is ");
    notice.append(description);
  }
  return refused;
}

}  // namespace decktag
