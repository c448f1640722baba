/*
 * Cuts a byte stream into frames: next() gathers header lines up to an empty one, then takes or
 * skips the content by the length they gave. Both steps draw on one buffer and its read position,
 * refilled only once used up, so bytes read past one message wait there for the next. Header
 * faults are collected rather than returned at once, because the content must still be passed
 * over.
 */
#include "lsp/message_reader.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/byte_input.h"

namespace decktag {

namespace {

constexpr std::size_t kBlockSize = std::size_t{64} * 1024;

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) {
             return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
           };
           return lower(x) == lower(y);
         });
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  return text;
}

// The decimal length, or nothing for any other text or a length beyond
// `limit` + 1 (which stands for every length too long to take).
std::optional<std::size_t> lengthOf(std::string_view text, std::size_t limit) {
  if (text.empty()) return std::nullopt;
  std::size_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::size_t>(c - '0');
    // Checked at each digit, so the value is within the limit before it is multiplied again and
    // cannot overflow for the limit used here. With a limit of 99, "123" goes 1, 12, 123 and comes
    // back as 100.
    if (value > limit) return limit + 1;
  }
  return value;
}

}  // namespace

struct MessageReader::Header {
  std::optional<std::size_t> length;
  std::string problem;

  void fault(std::string what) {
    // The first fault is kept, so a length that is no number is not reported as a missing one.
    if (problem.empty()) problem = std::move(what);
  }
};

bool MessageReader::fill() {
  if (position_ > 0 && position_ == buffer_.size()) {
    buffer_.clear();
    position_ = 0;
  } else if (position_ >= kBlockSize) {
    buffer_.erase(0, position_);
    position_ = 0;
  }
  // Has to come before the read, which may block until the client sends more.
  if (beforeWaiting_ && !input_.waiting()) beforeWaiting_();
  const std::size_t old = buffer_.size();
  buffer_.resize(old + kBlockSize);
  const std::size_t got = input_.read(buffer_.data() + old, kBlockSize);
  buffer_.resize(old + std::min(got, kBlockSize));
  return got > 0;
}

bool MessageReader::takeLine(std::string& line, bool& tooLong) {
  line.clear();
  tooLong = false;
  for (;;) {
    const std::size_t end = buffer_.find('\n', position_);
    const std::size_t stop = end == std::string::npos ? buffer_.size() : end;
    const std::size_t room =
        kMaxHeaderLine - std::min(line.size(), kMaxHeaderLine);
    const std::size_t piece = std::min(stop - position_, room);
    line.append(buffer_, position_, piece);
    if (stop - position_ > piece) tooLong = true;
    position_ = stop;
    if (end != std::string::npos) {
      ++position_;
      // Looked for in the gathered line, not in the buffer, as the carriage return may have come
      // in the block before its line feed. It counts towards the limit: 4095 bytes and the return
      // fit, 4096 and the return are too long.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
    if (!fill()) return false;
  }
}

bool MessageReader::takeContent(std::size_t count, std::string* content) {
  while (count > 0) {
    if (position_ == buffer_.size() && !fill()) return false;
    const std::size_t piece = std::min(count, buffer_.size() - position_);
    // Grows with the bytes that arrive, so a large announced length takes no memory by itself.
    if (content) content->append(buffer_, position_, piece);
    position_ += piece;
    count -= piece;
  }
  return true;
}

void MessageReader::readHeaderLine(const std::string& line, Header& header) {
  const std::size_t colon = line.find(':');
  if (colon == std::string::npos) {
    header.fault("a header line without a colon");
    return;
  }
  const std::string_view name =
      trimmed(std::string_view(line).substr(0, colon));
  const std::string_view value =
      trimmed(std::string_view(line).substr(colon + 1));
  if (!equalIgnoringCase(name, "Content-Length")) return;
  std::optional<std::size_t> length = lengthOf(value, kMaxSkippedLength);
  if (!length) {
    header.fault("a Content-Length that is no decimal number");
  } else if (header.length && *header.length != *length) {
    // The first length stays in force and the content is skipped by it; a repeat of the same
    // number is accepted.
    header.fault("two different Content-Length headers");
  } else {
    header.length = length;
  }
}

Frame MessageReader::next() {
  Header header;
  std::string line;
  bool tooLong = false;
  bool begun = false;
  for (;;) {
    if (!takeLine(line, tooLong)) return Frame{};
    // Empty lines between messages are no message.
    if (line.empty() && !tooLong && !begun) continue;
    if (line.empty() && !tooLong) break;
    begun = true;
    if (tooLong) {
      header.fault("a header line longer than 4096 bytes");
    } else {
      readHeaderLine(line, header);
    }
  }
  if (!header.length) {
    header.fault("no Content-Length header");
    // Nothing tells where content would end, so the next call reads on right after the empty line.
    return Frame{Frame::Kind::kBadHeader, {}, header.problem};
  }
  if (*header.length > kMaxSkippedLength) {
    // Too long to keep, and its end is not known either.
    header.fault("a Content-Length over 64 MiB");
    return Frame{Frame::Kind::kBadHeader, {}, header.problem};
  }
  // Too long to keep: skipped, so that the next message is read whole.
  if (*header.length > kMaxContentLength) {
    header.fault("a Content-Length over 64 MiB");
  }
  Frame frame;
  // A faulty header with a usable length still has its content consumed but not kept, which leaves
  // the position at the next header. A length of 0 takes nothing and gives an empty message.
  const bool whole = takeContent(
      *header.length, header.problem.empty() ? &frame.content : nullptr);
  if (!whole) return Frame{};
  if (!header.problem.empty()) {
    return Frame{Frame::Kind::kBadHeader, {}, header.problem};
  }
  frame.kind = Frame::Kind::kMessage;
  return frame;
}

}  // namespace decktag
