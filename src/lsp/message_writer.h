#ifndef DECKTAG_LSP_MESSAGE_WRITER_H_
#define DECKTAG_LSP_MESSAGE_WRITER_H_

#include <string_view>

#include "lsp/json_rpc.h"

namespace decktag {

class ByteOutput;

// Sends messages in the base protocol's framing: a Content-Length
// header, an empty line and the JSON text, all in one write so that
// messages never interleave.
class MessageWriter {
 public:
  explicit MessageWriter(ByteOutput& output) : output_(output) {}

  void send(const Json& message);
  // The response to request `id` whose result is already JSON text,
  // framed without another copy of it: the outline of a large deck is
  // many megabytes.
  void sendResult(const Json& id, std::string_view resultText);
  // Sends a message already written as JSON text.
  void sendText(std::string_view content);
  // Whether a message could not be sent whole: the client hears no
  // more.
  bool failed() const;

 private:
  ByteOutput& output_;
};

}  // namespace decktag

#endif  // DECKTAG_LSP_MESSAGE_WRITER_H_
