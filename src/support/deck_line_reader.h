#ifndef DECKTAG_SUPPORT_DECK_LINE_READER_H_
#define DECKTAG_SUPPORT_DECK_LINE_READER_H_

#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/file_system.h"
#include "support/run_error.h"

namespace decktag {

// Reads the card deck line by line.
//
// A carriage return ends a line, and one line feed right after it
// belongs to that line end. A line feed never ends a line: it stays in
// the line, and so do the line feeds and the one carriage return that
// directly follow it. NUL bytes are dropped. The byte 26 (Ctrl-Z) ends
// the deck for good: neither it nor anything after it is ever read.
// The end of the data ends the last line, with or without a line end.
class DeckLineReader {
 public:
  static constexpr std::size_t kBlockSize = 64 * 1024;
  static constexpr std::size_t kMaxLineLength = 32766;

  explicit DeckLineReader(std::unique_ptr<InputFile> file);

  // The next card line, without its line end. The view points into a
  // buffer that the reader reuses: it stays valid until the next
  // readLine or close. Fails with error 62 when the deck has nothing
  // left and with error 5 for a line longer than kMaxLineLength bytes.
  Result<std::string_view> readLine();
  // True when no further byte can be read. Consumes nothing; may read
  // the next block from the file, which can fail.
  Result<bool> atEnd();
  // Closes the file. A second close has nothing left to do.
  RunError close();
  bool isOpen() const { return file_ != nullptr; }

 private:
  static constexpr int kNoByte = -1;

  // The next byte of the deck as 0 to 255, or kNoByte.
  RunError fetch(int& byte);
  void putBack() { --position_; }
  // The common line, which lies whole in the block, ends with a
  // carriage return and holds no other byte that needs treatment, taken
  // in one piece with its line end. False, with nothing consumed, for
  // any other line: the byte rules then take it.
  bool takeCommonLine();
  // Where the next `byte` stands in the block from `from` on, or fill_
  // when it is not there. `cached` keeps the last answer for that byte,
  // which holds as long as it does not lie before `from`.
  std::size_t nextInBlock(std::ptrdiff_t& cached, unsigned char byte,
                          std::size_t from) const;
  RunError append(const char* bytes, std::size_t count);
  // Appends the bytes that need no special treatment and are already in
  // the block, up to the next one that does.
  RunError appendOrdinaryRun();
  // Consumes the one line feed that may follow a line's carriage return.
  RunError finishLineEnd();

  std::unique_ptr<InputFile> file_;
  std::unique_ptr<char[]> block_;
  std::size_t fill_ = 0;
  std::size_t position_ = 0;
  // The last found places of the bytes other than the carriage return
  // that need treatment, for nextInBlock; -1 when not searched in this
  // block yet.
  std::ptrdiff_t nextLineFeed_ = -1;
  std::ptrdiff_t nextNul_ = -1;
  std::ptrdiff_t nextMark_ = -1;
  bool dataLeft_ = true;
  // The line being read, in one buffer of the longest line for the
  // whole deck.
  std::unique_ptr<char[]> line_;
  std::size_t lineSize_ = 0;
};

// The first byte from `start` on, before `end`, that the reader treats
// on its own (carriage return, line feed, NUL, end-of-file mark), or
// `end` when there is none.
const char* findTreatedByte(const char* start, const char* end);

// True for an empty line and for a line of blanks (byte 32) only.
bool isBlankLine(std::string_view line);

}  // namespace decktag

#endif  // DECKTAG_SUPPORT_DECK_LINE_READER_H_
