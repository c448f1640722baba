#ifndef DECKTAG_PLATFORM_CONSOLE_SINK_H_
#define DECKTAG_PLATFORM_CONSOLE_SINK_H_

#include <string_view>

#include "platform/console.h"

namespace decktag {

class ScreenModel;

// Where the console's operations go besides the screen model: a plain
// byte stream when standard output is redirected, a terminal renderer
// when it is a terminal. The model has already been updated when a
// sink hears of an operation, except for a kept line (keptLineWritten):
// that reaches the model only when someone looks at it.
class ConsoleSink {
 public:
  virtual ~ConsoleSink() = default;

  virtual void cleared(const ScreenModel& screen) = 0;
  virtual void moved(const ScreenModel& screen) = 0;
  virtual void written(const ScreenModel& screen, std::string_view bytes) = 0;
  virtual void lineEnded(const ScreenModel& screen) = 0;
  // A whole line written from column 1 of `row`: by default the move,
  // the write (none for empty text) and the line end, each told with
  // the screen as it stands after the whole line.
  virtual void lineWritten(const ScreenModel& screen, int /*row*/,
                           std::string_view text) {
    moved(screen);
    if (!text.empty()) written(screen, text);
    lineEnded(screen);
  }
  // The same for a kept line (Console::writeKeptLine), which may not be
  // on the model yet: `console.screen()` puts it there. By default the
  // model is brought up to date at once and the line told as above; a
  // sink that draws from the model only now and then, or never looks at
  // it, spares the run the copy of every card's status line.
  virtual void keptLineWritten(const Console& console, int row,
                               std::string_view text) {
    lineWritten(console.screen(), row, text);
  }
  virtual void beeped(const ScreenModel& screen) = 0;
  // Everything shown so far must reach the user now: at every end of
  // the run and before the run waits for a key.
  virtual void flush(const ScreenModel& screen) = 0;
  // Whether anything meant for the user has been lost on the way out,
  // at any time: from then on what the user sees is not known.
  virtual bool lostOutput() const { return false; }
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_CONSOLE_SINK_H_
