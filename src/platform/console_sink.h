#ifndef DECKTAG_PLATFORM_CONSOLE_SINK_H_
#define DECKTAG_PLATFORM_CONSOLE_SINK_H_

#include <string_view>

namespace decktag {

class ScreenModel;

// Where the console's operations go besides the screen model: a plain
// byte stream when standard output is redirected, a terminal renderer
// when it is a terminal. The model has already been updated when a
// sink hears of an operation, except for a kept line told to a sink that
// does not read the model as it goes (readsScreen): the console brings
// the model up to date with it before anyone looks at it.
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
  virtual void beeped(const ScreenModel& screen) = 0;
  // Everything shown so far must reach the user now: at every end of
  // the run and before the run waits for a key.
  virtual void flush(const ScreenModel& screen) = 0;
  // Whether the sink looks at the screen model while it hears of the
  // operations, as a renderer that draws from it does. A sink that only
  // passes the bytes on does not, and the console need not keep the
  // model up to date for it line by line.
  virtual bool readsScreen() const { return true; }
  // Whether anything meant for the user has been lost on the way out,
  // at any time: from then on what the user sees is not known.
  virtual bool lostOutput() const { return false; }
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_CONSOLE_SINK_H_
