#ifndef DECKTAG_PLATFORM_TERMINAL_TERMINAL_RENDERER_H_
#define DECKTAG_PLATFORM_TERMINAL_TERMINAL_RENDERER_H_

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/byte_output.h"
#include "platform/console_sink.h"
#include "platform/screen_model.h"
#include "platform/terminal/frame_pacing.h"
#include "platform/terminal/shown_cells.h"

namespace decktag {

struct TerminalSize {
  int rows = ScreenModel::kRows;
  int columns = ScreenModel::kColumns;
  friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

// Draws the screen model on a terminal with VT sequences. The screen's
// 80x25 cells take the terminal's top left corner; on a smaller terminal
// what does not fit is left out, and nothing is ever written where it
// would wrap a row or scroll the terminal. Every cell is drawn as the
// code page 437 glyph of its byte, so card text never reaches the
// terminal as a control sequence.
//
// Drawing is lazy: a copy of what the terminal shows is kept, only the
// changed part of each row is sent, and at most about 30 frames a second
// are drawn while the run goes on. A flush always draws.
class TerminalRenderer : public ConsoleSink {
 public:
  // The terminal's size, asked for at every frame so that a resized
  // terminal is drawn anew.
  using SizeQuery = std::function<TerminalSize()>;
  using Clock = FramePacing::Clock;
  static constexpr int kOperationsPerClockLook =
      FramePacing::kOperationsPerClockLook;

  TerminalRenderer(ByteOutput& out, SizeQuery size, Clock clock);

  void cleared(const ScreenModel& screen) override;
  void moved(const ScreenModel& screen) override;
  void written(const ScreenModel& screen, std::string_view bytes) override;
  void lineEnded(const ScreenModel& screen) override;
  void beeped(const ScreenModel& screen) override;
  void flush(const ScreenModel& screen) override;

  // Draws the last frame and puts the terminal's cursor at the start of
  // the row below the last one in use, so that whatever the shell shows
  // next leaves the screen readable.
  void finish(const ScreenModel& screen);

 private:
  void noteChange(const ScreenModel& screen);
  void draw(const ScreenModel& screen);
  void drawRow(const ScreenModel& screen, int row, int columns);
  void appendCursorMove(int row, int column);
  TerminalSize currentSize() const;

  ByteOutput& out_;
  SizeQuery size_;
  FramePacing pacing_;

  // What the terminal shows in the screen's area, as of the last frame.
  ShownCells shown_;
  std::optional<TerminalSize> shownSize_;
  bool clearPending_ = true;
  std::string frame_;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_TERMINAL_TERMINAL_RENDERER_H_
