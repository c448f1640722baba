#ifndef DECKTAG_TESTING_EAGER_CONSOLE_SINK_H_
#define DECKTAG_TESTING_EAGER_CONSOLE_SINK_H_

#include <string_view>

#include "platform/console_sink.h"
#include "platform/screen_model.h"

namespace decktag {

// Passes every console operation on to another sink, a kept line as the
// whole line it stands for with the screen model brought up to date
// first: the sink behind it hears what it would hear if the console
// never kept a line back.
class EagerConsoleSink : public ConsoleSink {
 public:
  explicit EagerConsoleSink(ConsoleSink& sink) : sink_(sink) {}

  void cleared(const ScreenModel& screen) override { sink_.cleared(screen); }
  void moved(const ScreenModel& screen) override { sink_.moved(screen); }
  void written(const ScreenModel& screen, std::string_view bytes) override {
    sink_.written(screen, bytes);
  }
  void lineEnded(const ScreenModel& screen) override {
    sink_.lineEnded(screen);
  }
  void lineWritten(const ScreenModel& screen, int row,
                   std::string_view text) override {
    sink_.lineWritten(screen, row, text);
  }
  void beeped(const ScreenModel& screen) override { sink_.beeped(screen); }
  void flush(const ScreenModel& screen) override { sink_.flush(screen); }
  bool lostOutput() const override { return sink_.lostOutput(); }

 private:
  ConsoleSink& sink_;
};

}  // namespace decktag

#endif  // DECKTAG_TESTING_EAGER_CONSOLE_SINK_H_
