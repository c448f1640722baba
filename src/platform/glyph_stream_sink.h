#ifndef DECKTAG_PLATFORM_GLYPH_STREAM_SINK_H_
#define DECKTAG_PLATFORM_GLYPH_STREAM_SINK_H_

#include <string_view>

#include "platform/buffered_output.h"
#include "platform/console_sink.h"

namespace decktag {

// The console on a terminal that cannot move its cursor (TERM dumb or
// unset): a plain stream like the redirected console's, except that
// every written byte goes out as its code page 437 glyph, so that the
// bytes of a card or a file name never reach the terminal as a control
// sequence. The beep and the line ends are the console's own and go out
// as byte 7 and as carriage return and line feed.
class GlyphStreamSink : public ConsoleSink {
 public:
  explicit GlyphStreamSink(BufferedOutput& out) : out_(out) {}

  void cleared(const ScreenModel& screen) override;
  void moved(const ScreenModel& screen) override;
  void written(const ScreenModel& screen, std::string_view bytes) override;
  void lineEnded(const ScreenModel& screen) override;
  void beeped(const ScreenModel& screen) override;
  void flush(const ScreenModel& screen) override;

 private:
  BufferedOutput& out_;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_GLYPH_STREAM_SINK_H_
