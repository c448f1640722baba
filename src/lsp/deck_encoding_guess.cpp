#include "lsp/deck_encoding_guess.h"

#include <algorithm>
#include <memory>

#include "lsp/position_encoding.h"
#include "platform/file_system.h"

namespace decktag {

namespace {

// The length of the sequence that `lead` begins, 1 for a byte that
// begins none.
std::size_t lengthLedBy(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

}  // namespace

void Utf8Check::add(std::string_view block) {
  if (failed_) return;
  std::string joined;
  if (!pending_.empty()) {
    joined = pending_ + std::string(block);
    block = joined;
    pending_.clear();
  }
  std::size_t at = 0;
  while (at < block.size()) {
    const auto lead = static_cast<unsigned char>(block[at]);
    if (lead < 0x80) {
      ++at;
      continue;
    }
    const std::size_t length = line_columns::sequenceLength(block, at);
    if (length > 1) {
      at += length;
      continue;
    }
    // A sequence the block's end cuts short is judged with the next.
    if (at + lengthLedBy(lead) > block.size()) {
      pending_ = block.substr(at);
      return;
    }
    failed_ = true;
    return;
  }
}

DeckEncoding deck_encoding_guess::ofFile(FileSystem& files,
                                         const std::string& path) {
  PlatformResult<std::unique_ptr<InputFile>> opened =
      files.openForReading(path, OpenRole::kTrialOpen);
  if (!opened.ok()) return DeckEncoding::kUtf8;
  InputFile& file = *opened.value();
  Utf8Check check;
  std::size_t read = 0;
  bool ended = false;
  char block[64 * 1024];
  while (!check.failed() && read < kMaxReadBytes) {
    PlatformResult<std::size_t> got =
        file.read(block, std::min(sizeof block, kMaxReadBytes - read));
    if (!got.ok()) break;
    if (got.value() == 0) {
      ended = true;
      break;
    }
    check.add(std::string_view(block, got.value()));
    read += got.value();
  }
  file.close();
  // A sequence cut short by the end of what was read is cut short by
  // the file itself only where the file ends.
  const bool utf8 = ended ? check.wholeIsUtf8() : !check.failed();
  return utf8 ? DeckEncoding::kUtf8 : DeckEncoding::kLatin1;
}

}  // namespace decktag
