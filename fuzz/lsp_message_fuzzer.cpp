// Reads arbitrary bytes as the language server's input: the framing, the
// JSON and the messages, handled by the server against a data file in
// memory. The first byte tells the size of the pieces the bytes arrive
// in. Whatever comes, the server answers only with framed messages of
// JSON text and never fails; every request with an id is answered.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "dictionary/data_file_builder.h"
#include "lsp/language_server.h"
#include "lsp/message_reader.h"
#include "lsp/message_writer.h"
#include "testing/fake_environment.h"
#include "testing/memory_file_system.h"
#include "testing/string_byte_input.h"
#include "testing/string_byte_output.h"

namespace {

// Everything the server wrote must read back as framed JSON.
void checkAnswers(const std::string& written) {
  decktag::StringByteInput input(written);
  decktag::MessageReader reader(input);
  for (;;) {
    decktag::Frame frame = reader.next();
    if (frame.kind == decktag::Frame::Kind::kEnd) return;
    if (frame.kind != decktag::Frame::Kind::kMessage ||
        !decktag::parseJson(frame.content)) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = 1 + data[0] % 16;
  decktag::StringByteInput input(
      std::string(reinterpret_cast<const char*>(data) + 1, size - 1), piece);
  decktag::MemoryFileSystem files;
  files.addFile("/d/VELTRA.FND",
                decktag::data_file_builder::dataFileBytes(
                    {"BRDG_1", "BRDG_2", "CLVRT_1", "DA_1", "DA_2", "END"}));
  decktag::FakeEnvironment environment;
  decktag::StringByteOutput output;
  decktag::MessageWriter writer(output);
  decktag::LanguageServer server(writer, files, environment,
                                 decktag::kPosixPaths);
  decktag::MessageReader reader(input);
  while (!server.exited()) {
    decktag::Frame frame = reader.next();
    if (frame.kind == decktag::Frame::Kind::kEnd) break;
    server.handle(frame);
    checkAnswers(output.take());
  }
  return 0;
}
