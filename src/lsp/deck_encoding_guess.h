#ifndef DECKTAG_LSP_DECK_ENCODING_GUESS_H_
#define DECKTAG_LSP_DECK_ENCODING_GUESS_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "lsp/deck_encoding.h"
#include "lsp/message_reader.h"

namespace decktag {

class FileSystem;

// Whether bytes handed over block by block are UTF-8 as a whole: a
// sequence may be cut in two between blocks.
class Utf8Check {
 public:
  void add(std::string_view block);
  // A byte begins no well-formed sequence: no later block changes it.
  bool failed() const { return failed_; }
  // Whether the bytes added are UTF-8, taken as the whole of them: a
  // sequence cut short at their end is none.
  bool wholeIsUtf8() const { return !failed_ && pending_.empty(); }

 private:
  // The start of a sequence at the end of the last block.
  std::string pending_;
  bool failed_ = false;
};

// How the bytes of a deck's saved file stand to the text the editor
// read from it. An editor reads a file that is UTF-8 as UTF-8, and one
// that is not one byte a character: the file tells which it is.
namespace deck_encoding_guess {

// No deck that a message can carry is longer: its file, one byte a
// character at least, is read to its end.
inline constexpr std::size_t kMaxReadBytes = MessageReader::kMaxContentLength;

// UTF-8 unless the file `path` holds bytes that are no UTF-8 among its
// first kMaxReadBytes; so too when there is no such regular file yet,
// or it cannot be read. It is opened as the data file search opens its
// candidates: only a regular file, and never waiting.
DeckEncoding ofFile(FileSystem& files, const std::string& path);

}  // namespace deck_encoding_guess

}  // namespace decktag

#endif  // DECKTAG_LSP_DECK_ENCODING_GUESS_H_
