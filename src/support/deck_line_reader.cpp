#include "support/deck_line_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/error_numbers.h"
#include "support/error_locations.h"

namespace decktag {

namespace {

constexpr unsigned char kCarriageReturn = 13;
constexpr unsigned char kLineFeed = 10;
constexpr unsigned char kNul = 0;
constexpr unsigned char kEndOfFileMark = 26;

// Carriage return, line feed, NUL and the end-of-file mark, one bit
// each.
constexpr std::uint32_t kTreatedBytes =
    1u << kCarriageReturn | 1u << kLineFeed | 1u << kNul | 1u << kEndOfFileMark;

bool needsTreatment(unsigned char byte) {
  return byte < 32 && (kTreatedBytes >> byte & 1u) != 0;
}

// Whether any of the eight bytes of `word` is below 32. Every byte that
// needs treatment is, and card text hardly ever is, so eight bytes at a
// time are passed on one test. (Subtracting 32 from each byte borrows
// into its top bit exactly when the byte was below 32, unless the top
// bit was set already, which ~word rules out.)
bool anyByteBelow32(std::uint64_t word) {
  constexpr std::uint64_t kEachByte = 0x0101010101010101u;
  return ((word - kEachByte * 32) & ~word & (kEachByte * 0x80)) != 0;
}

}  // namespace

const char* findTreatedByte(const char* start, const char* end) {
  const char* at = start;
  while (end - at >= 8) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    if (anyByteBelow32(word)) {
      for (const char* last = at + 8; at < last; ++at) {
        if (needsTreatment(static_cast<unsigned char>(*at))) return at;
      }
    } else {
      at += 8;
    }
  }
  while (at < end && !needsTreatment(static_cast<unsigned char>(*at))) ++at;
  return at;
}

DeckLineReader::DeckLineReader(std::unique_ptr<InputFile> file)
    : file_(std::move(file)),
      block_(new char[kBlockSize]),
      line_(new char[kMaxLineLength]) {}

RunError DeckLineReader::fetch(int& byte) {
  byte = kNoByte;
  if (!dataLeft_) return RunError::none();
  if (position_ == fill_) {
    PlatformResult<std::size_t> got = file_->read(block_.get(), kBlockSize);
    if (!got.ok()) return RunError::from(got.error(), location::kReadBlock);
    if (got.value() == 0) {
      dataLeft_ = false;
      return RunError::none();
    }
    fill_ = got.value();
    position_ = 0;
    nextLineFeed_ = nextNul_ = nextMark_ = -1;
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

RunError DeckLineReader::appendOrdinaryRun() {
  const char* start = block_.get() + position_;
  const char* end = block_.get() + fill_;
  const char* stop = findTreatedByte(start, end);
  position_ += static_cast<std::size_t>(stop - start);
  return append(start, static_cast<std::size_t>(stop - start));
}

RunError DeckLineReader::finishLineEnd() {
  int byte;
  if (RunError e = fetch(byte); !e.ok()) return e;
  if (byte != kNoByte && byte != kLineFeed) putBack();
  return RunError::none();
}

std::size_t DeckLineReader::nextInBlock(std::ptrdiff_t& cached,
                                        unsigned char byte,
                                        std::size_t from) const {
  if (cached >= static_cast<std::ptrdiff_t>(from)) {
    return static_cast<std::size_t>(cached);
  }
  const char* block = block_.get();
  const void* found = std::memchr(block + from, byte, fill_ - from);
  cached = found ? static_cast<const char*>(found) - block
                 : static_cast<std::ptrdiff_t>(fill_);
  return static_cast<std::size_t>(cached);
}

bool DeckLineReader::takeCommonLine() {
  if (!dataLeft_) return false;
  const char* block = block_.get();
  const void* found =
      std::memchr(block + position_, kCarriageReturn, fill_ - position_);
  if (found == nullptr) return false;
  const auto lineEnd =
      static_cast<std::size_t>(static_cast<const char*>(found) - block);
  // The byte after the carriage return must be in the block too, so
  // that the look at it needs no read.
  if (lineEnd + 1 >= fill_) return false;
  if (nextInBlock(nextLineFeed_, kLineFeed, position_) < lineEnd ||
      nextInBlock(nextNul_, kNul, position_) < lineEnd ||
      nextInBlock(nextMark_, kEndOfFileMark, position_) < lineEnd) {
    return false;
  }
  const std::size_t length = lineEnd - position_;
  if (length > kMaxLineLength) return false;
  std::copy_n(block + position_, length, line_.get());
  lineSize_ = length;
  const bool lineFeedFollows =
      static_cast<unsigned char>(block[lineEnd + 1]) == kLineFeed;
  position_ = lineEnd + (lineFeedFollows ? 2 : 1);
  return true;
}

Result<std::string_view> DeckLineReader::readLine() {
  if (takeCommonLine()) return std::string_view(line_.get(), lineSize_);
  lineSize_ = 0;
  int byte;
  if (RunError e = fetch(byte); !e.ok()) return e;
  if (byte == kNoByte) {
    return RunError(error::kInputPastEndOfFile, location::kReadLine);
  }
  // Inside a run of line feeds, a carriage return belongs to the line.
  bool afterLineFeed = false;
  while (byte != kNoByte) {
    const char c = static_cast<char>(byte);
    RunError e;
    if (afterLineFeed && (byte == kLineFeed || byte == kCarriageReturn)) {
      e = append(&c, 1);
      afterLineFeed = byte == kLineFeed;
    } else if (byte == kCarriageReturn) {
      if (e = finishLineEnd(); !e.ok()) return e;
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

bool isBlankLine(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return c == ' '; });
}

}  // namespace decktag
