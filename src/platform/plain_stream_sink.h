#ifndef DECKTAG_PLATFORM_PLAIN_STREAM_SINK_H_
#define DECKTAG_PLATFORM_PLAIN_STREAM_SINK_H_

#include <string_view>

#include "platform/buffered_output.h"
#include "platform/console_sink.h"

namespace decktag {

// The console when standard output is redirected: the written bytes go
// out unchanged, every line end as carriage return and line feed, the
// beep as byte 7. Clearing and cursor moves have no bytes of their own.
class PlainStreamSink : public ConsoleSink {
 public:
  explicit PlainStreamSink(BufferedOutput& out) : out_(out) {}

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

#endif  // DECKTAG_PLATFORM_PLAIN_STREAM_SINK_H_
