#ifndef DECKTAG_PLATFORM_TERMINAL_SCREEN_RENDERER_H_
#define DECKTAG_PLATFORM_TERMINAL_SCREEN_RENDERER_H_

#include <string_view>
#include <utility>

#include "platform/console.h"
#include "platform/console_sink.h"
#include "platform/terminal/frame_pacing.h"

namespace decktag {

class ScreenModel;

// A console sink that draws the screen model where the user watches it:
// a terminal, or the cells of a console window. Drawing is lazy: a
// clear is drawn at once, every other change only when a frame is due
// (FramePacing), and a flush always draws. A kept line counts as the
// move, the write and the line end a whole line is told as, and is put
// on the model only for a frame that is due.
class ScreenRenderer : public ConsoleSink {
 public:
  using Clock = FramePacing::Clock;
  static constexpr int kOperationsPerClockLook =
      FramePacing::kOperationsPerClockLook;

  void cleared(const ScreenModel& screen) final;
  void moved(const ScreenModel& screen) final;
  void written(const ScreenModel& screen, std::string_view bytes) final;
  void lineEnded(const ScreenModel& screen) final;
  void keptLineWritten(const Console& console, int row,
                       std::string_view text) final;
  void flush(const ScreenModel& screen) final;

  // Draws the last frame and puts the cursor at the start of the row
  // below the last one in use, so that whatever the shell or the
  // command prompt shows next leaves the screen readable.
  virtual void finish(const ScreenModel& screen) = 0;

 protected:
  explicit ScreenRenderer(Clock clock) : pacing_(std::move(clock)) {}

  // Draws a frame of `screen`: every cell while a clear is pending (the
  // first frame, the one after a clear), else what has changed.
  virtual void draw(const ScreenModel& screen) = 0;

  bool clearPending() const { return clearPending_; }
  // What was shown can no longer be trusted: the next frame draws
  // every cell.
  void markClearPending() { clearPending_ = true; }
  // Called by draw() once a frame is shown.
  void frameDrawn() {
    clearPending_ = false;
    pacing_.frameDrawn();
  }

 private:
  void noteChange(const ScreenModel& screen) {
    if (pacing_.frameDue()) draw(screen);
  }
  void noteChange(const Console& console) {
    if (pacing_.frameDue()) draw(console.screen());
  }
  // The kept line's operations one by one, for the line at which the
  // clock is looked at: out of line, so that every other line needs no
  // registers saved.
  [[gnu::noinline]] void noteKeptLine(const Console& console, int operations);

  FramePacing pacing_;
  bool clearPending_ = true;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_TERMINAL_SCREEN_RENDERER_H_
