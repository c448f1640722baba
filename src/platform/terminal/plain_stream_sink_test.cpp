#include "platform/terminal/plain_stream_sink.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/console_report_stream.h"
#include "platform/terminal/buffered_output.h"
#include "testing/string_byte_output.h"

namespace decktag {
namespace {

class PlainStreamSinkTest : public ::testing::Test {
 protected:
  // Order matters: each member refers to the one before it. Destruction runs in reverse, so the
  // buffer can still send what it holds to out_.
  StringByteOutput out_;
  BufferedOutput buffer_{out_};
  PlainStreamSink sink_{buffer_};
  Console console_{&sink_};
  ConsoleReportStream report_{console_};
};

TEST_F(PlainStreamSinkTest, TextGoesOutUnchangedWithCrLfAndBel) {
  console_.clear();
  ASSERT_TRUE(console_.moveTo(10, 1).ok());
  console_.beep();
  // The length is given because the text holds a NUL, at which a plain C string would end.
  console_.write(std::string("Card \x1b[2J\t\x9b\xff\x00!", 14));
  console_.endLine();
  ASSERT_TRUE(console_.moveTo(2, 1).ok());
  console_.writeItem("LINE: ");
  console_.writeNumberItem(-12);
  console_.endLine();
  console_.flush();
  // 29 bytes: 1 for the beep, 14 of text, 2 for the line end, 10 for "LINE: -12 " and 2 more. The
  // clear and the moves add none.
  EXPECT_EQ(out_.text(), std::string("\aCard \x1b[2J\t\x9b\xff\x00!\r\n"
                                     "LINE: -12 \r\n",
                                     29));
}

TEST_F(PlainStreamSinkTest, LongTextIsNotBrokenIntoLines) {
  // 200 characters are more than two 80-column rows, yet the wrapping of the screen must not show
  // in the stream.
  const std::string line(200, 'x');
  console_.write(line);
  console_.endLine();
  console_.flush();
  EXPECT_EQ(out_.text(), line + "\r\n");
}

TEST_F(PlainStreamSinkTest, ReportStreamKeepsItsPlaceAmongConsoleOutput) {
  console_.beep();
  console_.writeItem("Critical Error Occured: ");
  console_.writeNumberItem(62);
  console_.endLine();
  // The line above has already ended, so this gives an empty line.
  report_.endLine();
  report_.write("Input past end of file");
  report_.write(" in ");
  report_.write("line ");
  report_.endLine();
  console_.write("*Break*");
  // Ends the line that the console began, which works because both write through the same console.
  report_.endLine();
  report_.write("Hit any key to return to system");
  report_.flush();
  // A number item has a blank in place of a plus sign and one after it, hence the two blanks
  // before 62.
  EXPECT_EQ(out_.text(),
            "\aCritical Error Occured:  62 \r\n"
            "\r\n"
            "Input past end of file in line \r\n"
            "*Break*\r\n"
            "Hit any key to return to system");
}

TEST_F(PlainStreamSinkTest, OutputWaitsForAFlushOrAFullBuffer) {
  console_.write("status");
  console_.endLine();
  EXPECT_EQ(out_.text(), "");
  console_.flush();
  EXPECT_EQ(out_.text(), "status\r\n");

  const std::string big(BufferedOutput::kDefaultCapacity, 'b');
  console_.write(big);
  // No flush is needed: a write that fills the empty buffer exactly goes out at once. The 8 is
  // "status" and its line end.
  EXPECT_EQ(out_.text().size(), 8 + big.size());
}

TEST(BufferedOutputTest, PassesEveryByteOnInOrder) {
  StringByteOutput out;
  {
    BufferedOutput buffer(out, 4);
    buffer.write("ab");
    EXPECT_EQ(out.text(), "");
    // 2 bytes held and 5 new ones exceed the capacity of 4; all 7 go out and none stay behind.
    buffer.write("cdefg");
    EXPECT_EQ(out.text(), "abcdefg");
    buffer.write("h");
    buffer.flush();
    EXPECT_EQ(out.text(), "abcdefgh");
    buffer.write("i");
  }
  // The "i" was never flushed; the destructor of the buffer sent it.
  EXPECT_EQ(out.text(), "abcdefghi");
}

// Keeps every write apart, so that a test sees when the buffer went out.
class WriteLog : public ByteOutput {
 public:
  void write(std::string_view bytes) override { writes.emplace_back(bytes); }
  std::vector<std::string> writes;
};

// A pair goes out as its two writes would, whether it fits, fills the
// buffer exactly, overflows it or is larger than the whole buffer.
TEST(BufferedOutputTest, APairGoesOutAsItsTwoWrites) {
  const std::pair<std::string_view, std::string_view> pairs[] = {
      {"a", "\r\n"},       {"ab", "\r\n"},   {"abc", "\r\n"}, {"", "\r\n"},
      {"abcdefg", "\r\n"}, {"ab", "cdefgh"}, {"x", ""},       {"", ""}};
  for (const auto& [first, second] : pairs) {
    // Stops at 3 because a fourth byte would fill the buffer and send it out, leaving it empty as
    // with 0.
    for (std::size_t before = 0; before < 4; ++before) {
      SCOPED_TRACE(std::string(first) + "|" + std::string(second) + " after " +
                   std::to_string(before));
      WriteLog paired;
      WriteLog apart;
      BufferedOutput pairedBuffer(paired, 4);
      BufferedOutput apartBuffer(apart, 4);
      const std::string earlier(before, 'p');
      pairedBuffer.write(earlier);
      apartBuffer.write(earlier);
      pairedBuffer.write(first, second);
      apartBuffer.write(first);
      apartBuffer.write(second);
      // Compared before any flush, so that a difference in when bytes leave shows, not just in
      // which bytes.
      EXPECT_EQ(paired.writes, apart.writes);
      // Brings out what the buffers still hold, which the first comparison cannot see.
      pairedBuffer.write("z");
      apartBuffer.write("z");
      pairedBuffer.flush();
      apartBuffer.flush();
      EXPECT_EQ(paired.writes, apart.writes);
    }
  }
}

TEST(PlainStreamSinkGlyphTest, OnADumbTerminalWrittenBytesBecomeGlyphs) {
  StringByteOutput out;
  BufferedOutput buffer(out);
  PlainStreamSink sink(buffer, PlainStreamSink::Bytes::kAsGlyphs);
  Console console(&sink);
  console.clear();
  ASSERT_TRUE(console.moveTo(10, 1).ok());
  // A beep goes out as a real BEL even here; only a BEL inside written text becomes a glyph.
  console.beep();
  console.write(std::string("Card \x1b[2J\a\r\n\t\x9b\xff\x00!", 17));
  console.endLine();
  console.flush();
  // ESC, BEL, CR, LF, TAB, CSI, 0xFF and NUL as drawn on the screen:
  // left arrow, bullet, music note, inverse circle, circle, cent sign,
  // no-break space and blank.
  EXPECT_EQ(out.text(),
            "\aCard \xe2\x86\x90[2J\xe2\x80\xa2\xe2\x99\xaa\xe2\x97\x99"
            "\xe2\x97\x8b\xc2\xa2\xc2\xa0 !\r\n");
}

// A whole line goes out as the same bytes as its move, write and line
// end, unchanged and as glyphs alike, and so does a kept line, which the
// stream takes at once though the screen model gets it later.
TEST(PlainStreamSinkLineTest, WholeLineIsTheTextAndCrLf) {
  const std::string text("LINE: \x1b[2J\x9b\x00!", 13);
  enum class Way { kSteps, kWhole, kKept };
  for (auto bytes : {PlainStreamSink::Bytes::kUnchanged,
                     PlainStreamSink::Bytes::kAsGlyphs}) {
    std::string streams[3];
    for (Way way : {Way::kSteps, Way::kWhole, Way::kKept}) {
      StringByteOutput out;
      BufferedOutput buffer(out);
      PlainStreamSink sink(buffer, bytes);
      Console console(&sink);
      if (way == Way::kWhole) {
        ASSERT_TRUE(console.writeLine(2, text).ok());
        ASSERT_TRUE(console.writeLine(3, "").ok());
      } else if (way == Way::kKept) {
        ASSERT_TRUE(console.writeKeptLine(2, text).ok());
        ASSERT_TRUE(console.writeKeptLine(3, "").ok());
        // Before the flush: the stream is not held back with the model.
        buffer.flush();
        EXPECT_EQ(out.text().substr(out.text().size() - 5), "!\r\n\r\n");
      } else {
        ASSERT_TRUE(console.moveTo(2, 1).ok());
        console.write(text);
        console.endLine();
        ASSERT_TRUE(console.moveTo(3, 1).ok());
        console.endLine();
      }
      console.flush();
      streams[static_cast<int>(way)] = out.text();
      EXPECT_EQ(console.screen().rowText(2).substr(0, text.size()), text);
    }
    EXPECT_EQ(streams[1], streams[0]);
    EXPECT_EQ(streams[2], streams[0]);
    EXPECT_EQ(streams[0].substr(streams[0].size() - 5), "!\r\n\r\n");
  }
}

}  // namespace
}  // namespace decktag
