#include "platform/glyph_stream_sink.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/buffered_output.h"
#include "platform/console.h"
#include "platform/string_byte_output.h"

namespace decktag {
namespace {

TEST(GlyphStreamSinkTest, WrittenBytesBecomeGlyphsAndLineEndsStay) {
  StringByteOutput out;
  BufferedOutput buffer(out);
  GlyphStreamSink sink(buffer);
  Console console(&sink);
  console.clear();
  ASSERT_TRUE(console.moveTo(10, 1).ok());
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

}  // namespace
}  // namespace decktag
