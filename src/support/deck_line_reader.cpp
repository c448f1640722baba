#include "support/deck_line_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/break_request.h"
#include "platform/error_numbers.h"
#include "support/error_locations.h"
#include "support/text_input_file.h"

namespace decktag {

namespace {

constexpr unsigned char kCarriageReturn = 13;
constexpr unsigned char kLineFeed = 10;
constexpr unsigned char kNul = 0;
constexpr unsigned char kEndOfFileMark = DeckLineReader::kEndOfFileMark;

// The value of each special byte, in the order of its indexes.
constexpr unsigned char kSpecialByteValue[] = {kCarriageReturn, kLineFeed, kNul,
                                               kEndOfFileMark};

#if defined(__SSE2__)
// The carriage returns and line feeds among the sixteen bytes at
// `bytes`, one bit each, the first byte lowest.
unsigned lineEndBits(const char* bytes) {
  const __m128i returns = _mm_set1_epi8(static_cast<char>(kCarriageReturn));
  const __m128i feeds = _mm_set1_epi8(static_cast<char>(kLineFeed));
  const __m128i block =
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  const __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(block, returns),
                                    _mm_cmpeq_epi8(block, feeds));
  return static_cast<unsigned>(_mm_movemask_epi8(hits));
}
#endif

// Where the first carriage return or line feed in [from, end) stands,
// or end: the end of a plain line, found in one pass over it rather
// than one search for each of the two bytes. With SSE2, thirty-two
// bytes are compared with both at a time, as two halves of sixteen: the
// eighty or so bytes of a card line take three such steps.
const char* findLineEndByte(const char* from, const char* end) {
#if defined(__SSE2__)
  for (; end - from >= 32; from += 32) {
    const unsigned bits = lineEndBits(from) | lineEndBits(from + 16) << 16;
    if (bits != 0) return from + std::countr_zero(bits);
  }
  if (end - from >= 16) {
    if (const unsigned bits = lineEndBits(from); bits != 0) {
      return from + std::countr_zero(bits);
    }
    from += 16;
  }
#endif
  for (; from != end; ++from) {
    const auto byte = static_cast<unsigned char>(*from);
    if (byte == kCarriageReturn || byte == kLineFeed) return from;
  }
  return end;
}

}  // namespace

DeckLineReader::DeckLineReader(std::unique_ptr<InputFile> file,
                               const BreakRequest* breakRequest)
    : file_(std::move(file)),
      breakRequest_(breakRequest),
      block_(new char[kBlockSize]),
      line_(new char[kMaxLineLength]) {
  nextPlace_.fill(-1);
}

RunError DeckLineReader::fetch(int& byte) {
  byte = kNoByte;
  if (!dataLeft_) return RunError::none();
  if (position_ == fill_) {
    if (breakRequest_ && breakRequest_->requested()) {
      return RunError(error::kDeviceIoError, location::kReadBlock);
    }
    PlatformResult<std::size_t> got = file_->read(block_.get(), kBlockSize);
    if (!got.ok()) return RunError::from(got.error(), location::kReadBlock);
    if (got.value() == 0) {
      dataLeft_ = false;
      return RunError::none();
    }
    blockStart_ += fill_;
    fill_ = got.value();
    position_ = 0;
    nextPlace_.fill(-1);
  }
  unsigned char next = static_cast<unsigned char>(block_[position_++]);
  if (next == kEndOfFileMark) {
    // The mark stays unread, and so does everything after it.
    putBack();
    dataLeft_ = false;
    return RunError::none();
  }
  byte = next;
  return RunError::none();
}

RunError DeckLineReader::append(const char* bytes, std::size_t count) {
  if (count > kMaxLineLength - lineSize_) {
    return RunError(error::kIllegalFunctionCall, location::kLineTooLong);
  }
  std::copy_n(bytes, count, line_.get() + lineSize_);
  lineSize_ += count;
  return RunError::none();
}

std::size_t DeckLineReader::searchBlock(SpecialByte which, std::size_t from) {
  std::ptrdiff_t& cached = nextPlace_[which];
  const char* block = block_.get();
  const void* found =
      std::memchr(block + from, kSpecialByteValue[which], fill_ - from);
  cached = found ? static_cast<const char*>(found) - block
                 : static_cast<std::ptrdiff_t>(fill_);
  return static_cast<std::size_t>(cached);
}

RunError DeckLineReader::appendOrdinaryRun() {
  std::size_t stop = fill_;
  for (int which = 0; which < kSpecialByteKinds; ++which) {
    stop =
        std::min(stop, nextInBlock(static_cast<SpecialByte>(which), position_));
  }
  const char* start = block_.get() + position_;
  const std::size_t count = stop - position_;
  position_ = stop;
  return append(start, count);
}

RunError DeckLineReader::finishLineEnd() {
  int byte;
  if (RunError e = fetch(byte); !e.ok()) return e;
  if (byte != kNoByte && byte != kLineFeed) putBack();
  return RunError::none();
}

std::size_t DeckLineReader::lineEndInBlock() {
  // A deck whose lines end with a line feed seldom holds a carriage
  // return: the kept place of the next one mostly still holds, and one
  // search for the line feed is all. Any other deck is searched for
  // both bytes in one pass.
  if (lineEnds_ == LineEnds::kLineFeed) {
    return std::min(nextInBlock(kCarriageReturnAt, position_),
                    nextInBlock(kLineFeedAt, position_));
  }
  const char* block = block_.get();
  return static_cast<std::size_t>(
      findLineEndByte(block + position_, block + fill_) - block);
}

std::optional<std::string_view> DeckLineReader::takePlainLine() {
  if (!dataLeft_) return std::nullopt;
  const std::size_t lineEnd = lineEndInBlock();
  if (lineEnd == fill_) return std::nullopt;
  const bool endsOnReturn =
      static_cast<unsigned char>(block_[lineEnd]) == kCarriageReturn;
  // In a deck whose lines end the DOS way, a line feed before the line
  // end starts the rule of the bytes after it.
  if (!endsOnReturn && !lineFeedEndsLines()) return std::nullopt;
  if (nextInBlock(kNulAt, position_) < lineEnd ||
      nextInBlock(kMarkAt, position_) < lineEnd) {
    return std::nullopt;
  }
  // The byte after a carriage return must be in the block too, so that
  // the look at it needs no read.
  if (endsOnReturn && lineEnd + 1 == fill_) return std::nullopt;
  const std::size_t length = lineEnd - position_;
  if (length > kMaxLineLength) return std::nullopt;
  // No copy: the line stays where it was read until the block is read
  // anew, which only the next readLine or atEnd can do.
  const std::string_view line(block_.get() + position_, length);
  position_ = lineEnd + 1;
  if (endsOnReturn) {
    noteLineEnd(LineEnds::kCarriageReturn);
    if (static_cast<unsigned char>(block_[position_]) == kLineFeed) {
      ++position_;
    }
  } else {
    noteLineEnd(LineEnds::kLineFeed);
  }
  return line;
}

Result<std::string_view> DeckLineReader::readLine() {
  if (std::optional<std::string_view> line = takePlainLine()) return *line;
  lineSize_ = 0;
  int byte;
  if (RunError e = fetch(byte); !e.ok()) return e;
  if (byte == kNoByte) {
    return RunError(error::kInputPastEndOfFile, location::kReadLine);
  }
  // Inside a run of line feeds of a DOS-ended deck, a carriage return
  // belongs to the line.
  bool afterLineFeed = false;
  while (byte != kNoByte) {
    const char c = static_cast<char>(byte);
    RunError e;
    if (afterLineFeed && (byte == kLineFeed || byte == kCarriageReturn)) {
      e = append(&c, 1);
      afterLineFeed = byte == kLineFeed;
    } else if (byte == kCarriageReturn) {
      noteLineEnd(LineEnds::kCarriageReturn);
      if (e = finishLineEnd(); !e.ok()) return e;
      break;
    } else if (byte == kLineFeed && lineFeedEndsLines()) {
      noteLineEnd(LineEnds::kLineFeed);
      break;
    } else if (byte == kLineFeed) {
      e = append(&c, 1);
      afterLineFeed = true;
    } else if (byte == kNul) {
      afterLineFeed = false;
    } else {
      afterLineFeed = false;
      e = append(&c, 1);
      if (e.ok()) e = appendOrdinaryRun();
    }
    if (!e.ok()) return e;
    if (e = fetch(byte); !e.ok()) return e;
  }
  return std::string_view(line_.get(), lineSize_);
}

Result<bool> DeckLineReader::atEnd() {
  if (!dataLeft_) return true;
  // The next byte is in the block and is not the end-of-file mark.
  if (position_ < fill_ &&
      static_cast<unsigned char>(block_[position_]) != kEndOfFileMark) {
    return false;
  }
  int byte;
  if (RunError e = fetch(byte); !e.ok()) return e;
  if (byte == kNoByte) return true;
  putBack();
  return false;
}

RunError DeckLineReader::close() {
  dataLeft_ = false;
  if (!file_) return RunError::none();
  PlatformError closed = file_->close();
  file_.reset();
  return RunError::from(closed, location::kCloseFile);
}

namespace {

// The next line `reader` reads is the card `card`.
bool readsCard(DeckLineReader& reader, std::string_view card) {
  if (isBlankLine(card)) return false;
  Result<std::string_view> line = reader.readLine();
  return line.ok() && line.value() == card;
}

}  // namespace

bool readsAsCardAfter(std::string_view before, std::string_view line) {
  std::string deck;
  if (!before.empty()) deck.append(before).append("\r\n");
  deck.append(line).append("\r\n");
  DeckLineReader reader(std::make_unique<TextInputFile>(deck));
  if (!before.empty() && !readsCard(reader, before)) return false;
  if (!readsCard(reader, line)) return false;
  Result<bool> end = reader.atEnd();
  return end.ok() && end.value();
}

}  // namespace decktag
