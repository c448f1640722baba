#ifndef DECKTAG_SUPPORT_DECK_LINE_READER_H_
#define DECKTAG_SUPPORT_DECK_LINE_READER_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/file_system.h"
#include "support/run_error.h"

namespace decktag {

class BreakRequest;

// Reads the card deck line by line.
//
// The deck's first carriage return or line feed tells how its lines
// end. When it is a carriage return (or the deck has neither), the
// deck's lines end the DOS way: a carriage return ends a line, and one
// line feed right after it belongs to that line end; a line feed never
// ends a line: it stays in the line, and so do the line feeds and the
// one carriage return that directly follow it. When it is a line feed,
// the lines end the Unix way: every line feed ends a line, and a
// carriage return still does, with one line feed right after it
// belonging to that line end. In either deck NUL bytes are dropped, and
// the byte 26 (Ctrl-Z) ends the deck for good: neither it nor anything
// after it is ever read. The end of the data ends the last line, with
// or without a line end.
class DeckLineReader {
 public:
  static constexpr std::size_t kBlockSize = std::size_t{64} * 1024;
  static constexpr std::size_t kMaxLineLength = 32766;
  // The byte that ends the deck for good (Ctrl-Z).
  static constexpr char kEndOfFileMark = '\x1a';

  // A break requested through `breakRequest` is looked at before every
  // block is read, so that no deck, not even an endless run of NUL
  // bytes that makes no line, keeps the run from acting on it.
  explicit DeckLineReader(std::unique_ptr<InputFile> file,
                          const BreakRequest* breakRequest = nullptr);

  // The next card line, without its line end. The view points into the
  // reader's own buffers, the line buffer or, for a line that lies
  // whole in the block just read, that block: it stays valid until the
  // next readLine, atEnd or close, whichever comes first. Fails with error 62
  // when the deck has nothing left, with error 5 for a line longer than
  // kMaxLineLength bytes, and as a failed read (error 57) once a break is
  // requested: the run, which sees the break, ends for it.
  Result<std::string_view> readLine();
  // True when no further byte can be read. Consumes nothing; may read
  // the next block from the file, which can fail.
  Result<bool> atEnd() {
    // Before the plain line limit, the next byte is in the block and is
    // not the end-of-file mark.
    if (static_cast<std::ptrdiff_t>(position_) < plainLimit_) return false;
    return atEndPastBlock();
  }
  // Closes the file. A second close has nothing left to do.
  RunError close();
  bool isOpen() const { return file_ != nullptr; }
  // For a reader whose file starts inside a deck, at the start of one of
  // its lines: the deck's lines end as its first line end, the carriage
  // return or line feed `firstLineEnd` before the file's start, says.
  void continueAfterLineEnd(char firstLineEnd) {
    lineEnds_ =
        firstLineEnd == '\n' ? LineEnds::kLineFeed : LineEnds::kCarriageReturn;
  }
  // How many bytes of the deck the reader has taken so far: after a
  // readLine, where the next line starts; in front of an end-of-file
  // mark, where the mark stands.
  std::uint64_t offset() const { return blockStart_ + position_; }

 private:
  static constexpr int kNoByte = -1;

  enum class LineEnds { kNotSeenYet, kCarriageReturn, kLineFeed };
  // The special bytes, which a line cannot simply be copied over: the
  // two line ends, NUL (dropped) and the end-of-file mark; as indexes
  // into nextPlace_.
  enum SpecialByte {
    kCarriageReturnAt,
    kLineFeedAt,
    kNulAt,
    kMarkAt,
    kSpecialByteKinds
  };

  // The next byte of the deck as 0 to 255, or kNoByte.
  RunError fetch(int& byte);
  void putBack() { --position_; }
  // The plain line, which lies whole in the block and holds no special
  // byte before its line end, taken in one piece with
  // its line end and handed out as a view into the block. Nothing, with
  // nothing consumed, for any other line: the byte rules then take it.
  std::optional<std::string_view> takePlainLine();
  // Sets plainLimit_ anew from the read position.
  void findPlainLimit();
  // atEnd from the plain line limit on.
  Result<bool> atEndPastBlock();
  // Where the next byte of the kind `which` stands in the block from
  // `from` on, or fill_ when it is not there. The last answer is kept,
  // and holds as long as it does not lie before `from`: a line the byte
  // rules take asks for all four kinds, and most answers still hold.
  std::size_t nextInBlock(SpecialByte which, std::size_t from) {
    const std::ptrdiff_t cached = nextPlace_[which];
    if (cached >= static_cast<std::ptrdiff_t>(from)) {
      return static_cast<std::size_t>(cached);
    }
    return searchBlock(which, from);
  }
  // nextInBlock for an answer that no longer holds.
  std::size_t searchBlock(SpecialByte which, std::size_t from);
  RunError append(const char* bytes, std::size_t count);
  // Appends the bytes that are no special byte and are already in the
  // block, up to the next one that does.
  RunError appendOrdinaryRun();
  // Consumes the one line feed that may follow a line's carriage return.
  RunError finishLineEnd();
  bool lineFeedEndsLines() const {
    return lineEnds_ != LineEnds::kCarriageReturn;
  }
  void noteLineEnd(LineEnds seen) {
    if (lineEnds_ == LineEnds::kNotSeenYet) lineEnds_ = seen;
  }

  std::unique_ptr<InputFile> file_;
  const BreakRequest* breakRequest_;
  std::unique_ptr<char[]> block_;
  std::size_t fill_ = 0;
  std::size_t position_ = 0;
  // Where the block starts in the deck.
  std::uint64_t blockStart_ = 0;
  // For nextInBlock: -1 when not searched in this block yet.
  std::array<std::ptrdiff_t, kSpecialByteKinds> nextPlace_;
  // Where the block's next NUL or end-of-file mark stands, or its last
  // byte when that comes first: a plain line ends before it. Holds as
  // long as it does not lie before the read position; -1 when not
  // found in this block yet and once the reader is closed.
  std::ptrdiff_t plainLimit_ = -1;
  bool dataLeft_ = true;
  LineEnds lineEnds_ = LineEnds::kNotSeenYet;
  // The line being read, in one buffer of the longest line for the
  // whole deck.
  std::unique_ptr<char[]> line_;
  std::size_t lineSize_ = 0;
};

// True for an empty line and for a line of blanks (byte 32) only.
inline bool isBlankLine(std::string_view line) {
  for (char c : line) {
    if (c != ' ') return false;
  }
  return true;
}

// What a line read from a deck is to decktag's counters. A blank line
// is passed over: it is neither counted nor classified. Every other
// line is counted as a line, and as a card for the continuation rules
// unless it starts with "$".
enum class CountedLine { kSkipped, kLine, kCard };
inline CountedLine countedAs(std::string_view line) {
  // A card line seldom starts with a blank: its first byte mostly
  // settles it, and only a line that starts with one is looked through.
  if (line.empty() || (line.front() == ' ' && isBlankLine(line))) {
    return CountedLine::kSkipped;
  }
  return line.front() == '$' ? CountedLine::kLine : CountedLine::kCard;
}

// True when a deck that holds `line` after the card `before` (as its
// first card when `before` is empty), each ending with a carriage return
// and a line feed as decktag's own decks do, is read back as these cards,
// whole, and nothing else; a blank line is no card. The lines of such a
// deck end as its first line end says, so "DA\nX" is one card after
// "*", whose carriage return comes first, but two cards ("DA", "X") as
// the first card, whose line feed does.
bool readsAsCardAfter(std::string_view before, std::string_view line);

}  // namespace decktag

#endif  // DECKTAG_SUPPORT_DECK_LINE_READER_H_
