#ifndef DECKTAG_LSP_MESSAGE_READER_H_
#define DECKTAG_LSP_MESSAGE_READER_H_

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

#include "platform/byte_input.h"

namespace decktag {

// One message as the framing delivers it.
struct Frame {
  enum class Kind {
    kMessage,    // `content` holds the message's bytes
    kBadHeader,  // the header was wrong; `problem` says how
    kEnd,        // the input has ended, perhaps inside a message
  };
  Kind kind = Kind::kEnd;
  std::string content;
  std::string problem;
};

// Takes the messages of the base protocol off a byte stream: header
// lines ended by a carriage return and a line feed (a bare line feed is
// taken as well), an empty line, and then exactly Content-Length bytes
// of content. A message whose header is wrong is reported and the
// reader goes on after it: after its content when its length is known,
// else after its empty line.
class MessageReader {
 public:
  // Longer header lines are no header of this protocol.
  static constexpr std::size_t kMaxHeaderLine = 4096;
  // No client sends more in one message: a 100,000-card deck is some
  // 10 MB of JSON. A longer message is skipped unread and refused.
  static constexpr std::size_t kMaxContentLength = std::size_t{64} << 20;
  // Lengths beyond this are taken for no length at all: their end is
  // not known, so the reader goes on after the header.
  static constexpr std::size_t kMaxSkippedLength = std::size_t{1} << 50;

  // `beforeWaiting`, when given, is called each time the reader is
  // about to wait for bytes that have not come yet: what was put off for
  // the messages behind is done then, never while they are on their way.
  explicit MessageReader(ByteInput& input,
                         std::function<void()> beforeWaiting = {})
      : input_(input), beforeWaiting_(std::move(beforeWaiting)) {}

  Frame next();

 private:
  struct Header;

  // Reads more bytes into the buffer; false at the end of the input.
  bool fill();
  // The next header line without its line end into `line`; false at the
  // end of the input. A line longer than kMaxHeaderLine is cut there,
  // the rest of it skipped, and `tooLong` set.
  bool takeLine(std::string& line, bool& tooLong);
  // Takes `count` bytes into `content`, or skips them when it is null;
  // false when the input ends first.
  bool takeContent(std::size_t count, std::string* content);
  static void readHeaderLine(const std::string& line, Header& header);

  ByteInput& input_;
  std::function<void()> beforeWaiting_;
  std::string buffer_;
  std::size_t position_ = 0;
};

}  // namespace decktag

#endif  // DECKTAG_LSP_MESSAGE_READER_H_
