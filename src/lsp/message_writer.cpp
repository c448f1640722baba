/*
 * Serializes a message and passes it on with its header as one string.
 */
#include "lsp/message_writer.h"

#include <string>

#include "platform/byte_output.h"

namespace decktag {

void MessageWriter::send(const Json& message) {
  const std::string content = jsonText(message);
  // The length counts bytes, so it comes from the finished text.
  std::string framed =
      "Content-Length: " + std::to_string(content.size()) + "\r\n\r\n";
  framed += content;
  output_.write(framed);
}

bool MessageWriter::failed() const { return output_.failed(); }

}  // namespace decktag
