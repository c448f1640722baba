// Builds messages of the language server's input that arbitrary bytes
// could never reach in a few kilobytes: a piece of the input repeated up
// to a million times between a head and a tail, so that arrays and
// objects nest as deep as the repeats go and a message runs to
// megabytes. The server, started and initialized, is sent that message
// and then a shutdown request: it answers only with framed messages of
// JSON text, never fails, and answers the shutdown.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "lsp/json_rpc.h"
#include "lsp/language_server.h"
#include "lsp/message_reader.h"
#include "lsp/message_writer.h"
#include "testing/fake_environment.h"
#include "testing/memory_file_system.h"
#include "testing/string_byte_input.h"
#include "testing/string_byte_output.h"

namespace {

// Larger messages only take longer: the limits are told by the shape.
constexpr std::size_t kMaxMessage = std::size_t{4} << 20;

std::string framed(std::string_view content) {
  return "Content-Length: " + std::to_string(content.size()) + "\r\n\r\n" +
         std::string(content);
}

// The message: the head, the piece repeated, the tail. The first byte
// tells how often (a power of two up to 2^20), the next two where in
// the rest the piece begins and how long it is.
std::string messageOf(std::string_view input) {
  const std::size_t repeats = std::size_t{1}
                              << (static_cast<unsigned char>(input[0]) % 21);
  const std::string_view rest = input.substr(3);
  const std::size_t first =
      static_cast<unsigned char>(input[1]) % (rest.size() + 1);
  const std::size_t second =
      first + static_cast<unsigned char>(input[2]) % (rest.size() - first + 1);
  const std::string_view piece = rest.substr(first, second - first);
  std::string message(rest.substr(0, first));
  for (std::size_t i = 0;
       i < repeats && message.size() + piece.size() <= kMaxMessage; ++i) {
    message += piece;
  }
  message += rest.substr(second);
  return message;
}

// Everything the server wrote must read back as framed JSON, the
// shutdown's answer among it.
void checkAnswers(const std::string& written) {
  decktag::StringByteInput input(written);
  decktag::MessageReader reader(input);
  bool shutdownAnswered = false;
  for (;;) {
    decktag::Frame frame = reader.next();
    if (frame.kind == decktag::Frame::Kind::kEnd) break;
    std::optional<decktag::Json> message =
        frame.kind == decktag::Frame::Kind::kMessage
            ? decktag::parseJson(frame.content)
            : std::nullopt;
    if (!message) std::abort();
    if (const decktag::Json* id = decktag::member(*message, "id");
        id && *id == "shutdown") {
      shutdownAnswered = true;
    }
  }
  if (!shutdownAnswered) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size < 3) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string bytes =
      framed(R"({"jsonrpc":"2.0","id":0,"method":"initialize",)"
             R"("params":{"capabilities":{}}})") +
      framed(messageOf(input)) +
      framed(R"({"jsonrpc":"2.0","id":"shutdown","method":"shutdown"})");
  decktag::StringByteInput in(bytes);
  decktag::MemoryFileSystem files;
  decktag::FakeEnvironment environment;
  decktag::StringByteOutput output;
  decktag::MessageWriter writer(output);
  decktag::LanguageServer server(writer, files, environment,
                                 decktag::kPosixPaths);
  decktag::MessageReader reader(in);
  for (int i = 0; i < 3 && !server.exited(); ++i) {
    server.handle(reader.next());
  }
  checkAnswers(output.take());
  return 0;
}
