// Reads arbitrary bytes as a card deck, once in whole blocks and once in
// small pieces, and checks that both give the lines that a plain model
// of reading, one byte at a time, gives: no line holds a NUL, an
// end-of-file mark or more bytes than a line may, and a line that would
// is error 5.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/deck_line_reader.h"
#include "testing/deck_model.h"
#include "testing/scripted_input_file.h"

namespace {

struct Lines {
  std::vector<std::string> lines;
  int error = 0;
  bool operator==(const Lines&) const = default;
};

Lines readAll(const std::string& bytes, std::size_t piece) {
  decktag::DeckLineReader reader(
      std::make_unique<decktag::ScriptedInputFile>(bytes, piece));
  Lines out;
  for (;;) {
    decktag::Result<std::string_view> line = reader.readLine();
    if (!line.ok()) {
      out.error = line.error().number();
      return out;
    }
    std::string_view text = line.value();
    if (text.size() > decktag::DeckLineReader::kMaxLineLength ||
        text.find('\0') != std::string_view::npos ||
        text.find('\x1a') != std::string_view::npos) {
      std::abort();
    }
    out.lines.emplace_back(text);
    if (reader.atEnd().value()) return out;
  }
}

// The lines up to the first one that is too long, which is error 5;
// error 62 when there is nothing to read.
Lines expectedLines(const std::string& bytes) {
  Lines expected;
  std::optional<std::vector<std::string>> lines = decktag::linesOf(bytes);
  if (!lines) {
    expected.error = 62;
    return expected;
  }
  for (std::string& line : *lines) {
    if (line.size() > decktag::DeckLineReader::kMaxLineLength) {
      expected.error = 5;
      return expected;
    }
    expected.lines.push_back(std::move(line));
  }
  return expected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = 1 + data[0] % 7;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const Lines whole = readAll(bytes, decktag::DeckLineReader::kBlockSize);
  if (!(whole == readAll(bytes, piece)) || !(whole == expectedLines(bytes))) {
    std::abort();
  }
  return 0;
}
