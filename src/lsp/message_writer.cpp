/*
 * Frames JSON text with a header giving its size in bytes, either a finished message or a result
 * wrapped in its response envelope, and hands header and body to the output together.
 */
#include "lsp/message_writer.h"

#include <string>

#include "platform/byte_output.h"

namespace decktag {

void MessageWriter::send(const Json& message) { sendText(jsonText(message)); }

void MessageWriter::sendText(std::string_view content) {
  std::string framed =
      "Content-Length: " + std::to_string(content.size()) + "\r\n\r\n";
  framed += content;
  output_.write(framed);
}

void MessageWriter::sendResult(const Json& id, std::string_view resultText) {
  const std::string head =
      "{\"jsonrpc\":\"2.0\",\"id\":" + jsonText(id) + ",\"result\":";
  // The 1 is the closing brace appended below, which the header must count too.
  const std::size_t length = head.size() + resultText.size() + 1;
  std::string framed = "Content-Length: " + std::to_string(length) + "\r\n\r\n";
  framed.reserve(framed.size() + length);
  framed += head;
  framed += resultText;
  framed += '}';
  output_.write(framed);
}

bool MessageWriter::failed() const { return output_.failed(); }

}  // namespace decktag
