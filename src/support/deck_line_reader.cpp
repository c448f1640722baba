#include "support/deck_line_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "platform/break_request.h"
#include "platform/error_numbers.h"
#include "support/error_locations.h"
#include "support/line_end_search.h"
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
    plainLimit_ = -1;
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

void DeckLineReader::findPlainLimit() {
  // A reader at the end, or closed, takes no line in one piece.
  if (!dataLeft_) {
    plainLimit_ = static_cast<std::ptrdiff_t>(position_);
    return;
  }
  std::size_t limit = fill_ == 0 ? 0 : fill_ - 1;
  limit = std::min(limit, nextInBlock(kNulAt, position_));
  limit = std::min(limit, nextInBlock(kMarkAt, position_));
  // Once the block is read to its end, the limit is the end: nothing
  // lies before it.
  plainLimit_ = static_cast<std::ptrdiff_t>(std::max(limit, position_));
}

std::optional<std::string_view> DeckLineReader::takePlainLine() {
  if (plainLimit_ < static_cast<std::ptrdiff_t>(position_)) findPlainLimit();
  // A line end found before the limit has neither a NUL nor the mark
  // before it, and the byte after it is in the block too, so that the
  // look at it needs no read.
  const char* block = block_.get();
  const char* limit = block + plainLimit_;
  const char* found = findLineEnd(block + position_, limit);
  if (found == limit) return std::nullopt;
  const bool endsOnReturn =
      static_cast<unsigned char>(*found) == kCarriageReturn;
  // In a deck whose lines end the DOS way, a line feed before the line
  // end starts the rule of the bytes after it.
  if (!endsOnReturn && !lineFeedEndsLines()) return std::nullopt;
  const std::size_t lineEnd = static_cast<std::size_t>(found - block);
  const std::size_t length = lineEnd - position_;
  if (length > kMaxLineLength) return std::nullopt;
  // No copy: the line stays where it was read until the block is read
  // anew, which only the next readLine or atEnd can do.
  const std::string_view line(block + position_, length);
  position_ = lineEnd + 1;
  if (endsOnReturn) {
    noteLineEnd(LineEnds::kCarriageReturn);
    if (static_cast<unsigned char>(block[position_]) == kLineFeed) {
      ++position_;
    }
  } else {
    // Only a deck not yet known to end its lines the DOS way gets here.
    lineEnds_ = LineEnds::kLineFeed;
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

Result<bool> DeckLineReader::atEndPastBlock() {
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
  plainLimit_ = -1;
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
