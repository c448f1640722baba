#ifndef DECKTAG_TESTING_FAKE_STANDARD_STREAMS_H_
#define DECKTAG_TESTING_FAKE_STANDARD_STREAMS_H_

#include <optional>

#include "platform/standard_streams.h"

namespace decktag {

// Standard output and standard error as a test sets them up: by
// default a terminal each, which is no file; a test makes either one of
// the run's files by giving it that file's identity.
class FakeStandardStreams : public StandardStreams {
 public:
  std::optional<FileIdentity> identity(StandardStream stream) const override {
    return stream == StandardStream::kOutput ? output : error;
  }
  void shut(StandardStream stream) override {
    (stream == StandardStream::kOutput ? outputShut : errorShut) = true;
  }

  std::optional<FileIdentity> output;
  std::optional<FileIdentity> error;
  bool outputShut = false;
  bool errorShut = false;
};

}  // namespace decktag

#endif  // DECKTAG_TESTING_FAKE_STANDARD_STREAMS_H_
