#ifndef DECKTAG_SUPPORT_DECK_LINE_WRITER_H_
#define DECKTAG_SUPPORT_DECK_LINE_WRITER_H_

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/file_system.h"
#include "support/run_error.h"

namespace decktag {

// Writes the output deck line by line through a 512-byte buffer. Every
// line ends with carriage return and line feed. The file keeps its
// earlier contents until the first write-out, which cuts it first.
class DeckLineWriter {
 public:
  static constexpr std::size_t kBlockSize = 512;

  explicit DeckLineWriter(std::unique_ptr<OutputFile> file);

  // Requires isOpen(): a closed writer has no file to write out to.
  RunError writeLine(std::string_view bytes);
  // Writes out the buffer, then closes the file. A second close, also
  // after a failed one, has nothing left to do.
  RunError close();
  // Closes the file with nothing written out and nothing cut, for an
  // output deck that turns out to be another of the run's files before
  // its first write-out: it keeps its contents. Once a write-out has
  // cut the file, this is close().
  RunError closeUntouched();
  bool isOpen() const { return file_ != nullptr; }

 private:
  RunError put(char byte);
  RunError writeOut();

  std::unique_ptr<OutputFile> file_;
  std::array<char, kBlockSize> buffer_;
  std::size_t fill_ = 0;
  bool pendingCut_ = true;
};

}  // namespace decktag

#endif  // DECKTAG_SUPPORT_DECK_LINE_WRITER_H_
