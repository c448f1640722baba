/*
 * Feeds byte strings to a MessageReader through an in-memory input and checks the frames that come
 * out. The helpers turn a whole run into a list of short strings, so one table row states both the
 * messages and where reading resumes after a bad header. The other tests cover what a row leaves
 * out: the problem text, and content holding bytes that are not text.
 */
#include "lsp/message_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/string_byte_input.h"

namespace decktag {
namespace {

// A frame as the tests write it: "M:content", "B" for a bad header, or
// "E" for the end.
std::string shown(const Frame& frame) {
  switch (frame.kind) {
    case Frame::Kind::kMessage:
      return "M:" + frame.content;
    case Frame::Kind::kBadHeader:
      return "B";
    case Frame::Kind::kEnd:
      return "E";
  }
  return "?";
}

std::vector<std::string> framesOf(const std::string& bytes, std::size_t piece) {
  StringByteInput input(bytes, piece);
  MessageReader reader(input);
  std::vector<std::string> frames;
  for (;;) {
    frames.push_back(shown(reader.next()));
    // The size limit ends the loop after 21 frames if kEnd never comes, so a broken reader fails
    // the comparison instead of hanging the test.
    if (frames.back() == "E" || frames.size() > 20) return frames;
  }
}

// Whatever pieces the bytes arrive in, the same frames come out, and a
// wrong header costs only its own message.
TEST(MessageReaderTest, FramesWhateverPiecesTheBytesComeIn) {
  // Longer than kMaxHeaderLine (4096), so the line is cut before its colon. The Content-Length
  // after it must still count, or the two content bytes would be read as a header.
  const std::string longLine(5000, 'x');
  const struct {
    std::string bytes;
    std::vector<std::string> frames;
  } cases[] = {
      {"Content-Length: 2\r\n\r\n{}Content-Length: 3\r\n\r\n[1]",
       {"M:{}", "M:[1]", "E"}},
      {"content-length:2\n\n{}", {"M:{}", "E"}},
      {"Content-Length: 2\r\nContent-Type: application/vscode-jsonrpc; "
       "charset=utf-8\r\n\r\n{}",
       {"M:{}", "E"}},
      {"\r\n\r\nContent-Length: 0\r\n\r\n", {"M:", "E"}},
      {"Content-Type: x\r\n\r\nContent-Length: 2\r\n\r\n{}",
       {"B", "M:{}", "E"}},
      {"Content-Length: two\r\n\r\nContent-Length: 2\r\n\r\n{}",
       {"B", "M:{}", "E"}},
      {"Content-Length: 2\r\nContent-Length: 3\r\n\r\nabContent-Length: "
       "1\r\n\r\n1",
       {"B", "M:1", "E"}},
      {"Content-Length: 2\r\nno colon\r\n\r\n{}Content-Length: 1\r\n\r\n1",
       {"B", "M:1", "E"}},
      {"X-" + longLine +
           ": 1\r\nContent-Length: 2\r\n\r\n{}Content-Length: 1\r\n\r\n1",
       {"B", "M:1", "E"}},
      {"Content-Length: 99999999999999999999999\r\n\r\n", {"B", "E"}},
      {"Content-Length: 10\r\n\r\n{}", {"E"}},
      {"Content-Length: 2\r\n", {"E"}},
      {"", {"E"}},
  };
  for (const auto& c : cases) {
    // Pieces of 1 split every line end between two reads; the largest size delivers each case at
    // once.
    for (std::size_t piece : {1, 2, 3, 7, 1000000}) {
      EXPECT_EQ(framesOf(c.bytes, piece), c.frames)
          << "pieces of " << piece << " of " << c.bytes.substr(0, 60);
    }
  }
}

TEST(MessageReaderTest, ProblemSaysWhatIsWrongWithTheHeader) {
  StringByteInput input("Content-Type: x\r\n\r\nContent-Length: -1\r\n\r\n");
  MessageReader reader(input);
  EXPECT_EQ(reader.next().problem, "no Content-Length header");
  EXPECT_EQ(reader.next().problem,
            "a Content-Length that is no decimal number");
}

TEST(MessageReaderTest, ContentKeepsEveryByte) {
  // The explicit length keeps the zero byte inside the content from ending the string early.
  const std::string content("{\"a\":\"\r\n\r\n\0\x1a\xff\"}", 15);
  StringByteInput input("Content-Length: 15\r\n\r\n" + content, 4);
  MessageReader reader(input);
  Frame frame = reader.next();
  ASSERT_EQ(frame.kind, Frame::Kind::kMessage);
  EXPECT_EQ(frame.content, content);
}

}  // namespace
}  // namespace decktag
