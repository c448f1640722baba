#ifndef DECKTAG_PLATFORM_TERMINAL_PLAIN_STREAM_SINK_H_
#define DECKTAG_PLATFORM_TERMINAL_PLAIN_STREAM_SINK_H_

#include <string_view>

#include "platform/console_sink.h"
#include "platform/terminal/buffered_output.h"

namespace decktag {

// The console as a plain stream: every line end as carriage return and
// line feed, the beep as byte 7; clearing and cursor moves have no bytes
// of their own. When standard output is redirected the written bytes go
// out unchanged. On a terminal that cannot move its cursor (TERM dumb or
// unset) each one goes out as its code page 437 glyph instead, so that
// the bytes of a card or a file name never reach the terminal as a
// control sequence.
class PlainStreamSink : public ConsoleSink {
 public:
  enum class Bytes { kUnchanged, kAsGlyphs };

  explicit PlainStreamSink(BufferedOutput& out, Bytes bytes = Bytes::kUnchanged)
      : out_(out), bytes_(bytes) {}

  void cleared(const ScreenModel& screen) override;
  void moved(const ScreenModel& screen) override;
  void written(const ScreenModel& screen, std::string_view bytes) override;
  void lineEnded(const ScreenModel& screen) override;
  // The status line of every card comes this way: the text and the
  // line end, with no move of its own to tell.
  void lineWritten(const ScreenModel& screen, int row,
                   std::string_view text) override;
  // Only the bytes go out: the cells of the screen are never looked at,
  // and a kept line never needs to reach them.
  void keptLineWritten(const Console& console, int row,
                       std::string_view text) override;
  void beeped(const ScreenModel& screen) override;
  void flush(const ScreenModel& screen) override;
  bool lostOutput() const override { return out_.failed(); }

 private:
  // Kept out of line: in place, its loop would make every status line
  // on a redirected stream save the registers it needs.
  [[gnu::noinline]] void writeGlyphs(std::string_view bytes);
  // The glyphs of a whole line and its line end, out of line for the
  // same reason: the unchanged line then needs no registers saved.
  [[gnu::noinline]] void writeGlyphLine(std::string_view text);
  void writeLineBytes(std::string_view text) {
    if (bytes_ == Bytes::kAsGlyphs) {
      writeGlyphLine(text);
      return;
    }
    out_.write(text, "\r\n");
  }

  BufferedOutput& out_;
  Bytes bytes_;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_TERMINAL_PLAIN_STREAM_SINK_H_
