#ifndef DECKTAG_PLATFORM_TERMINAL_TERMINAL_RENDERER_H_
#define DECKTAG_PLATFORM_TERMINAL_TERMINAL_RENDERER_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_output.h"
#include "platform/screen_model.h"
#include "platform/terminal/screen_renderer.h"
#include "platform/terminal/screen_view.h"

namespace decktag {

struct TerminalSize {
  int rows = ScreenModel::kRows;
  int columns = ScreenModel::kColumns;
  friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

// Draws the screen model on a terminal with VT sequences. The screen's
// 80x25 cells take the terminal's top left corner, and nothing is ever
// written where it would wrap a row or scroll the terminal. Every cell is
// drawn as the code page 437 glyph of its byte, so card text never
// reaches the terminal as a control sequence.
//
// A terminal smaller than the screen shows a view that follows the
// cursor, so that what the user must read and answer (the trap line, the
// report, "*Break*", the key prompt) is always there and whole: on a
// terminal narrower than 80 columns every row is wrapped onto as many
// terminal rows as its text needs, and when the rows do not all fit the
// view shows the last ones down to the cursor's, the rows from the top
// of the screen while the cursor stands among them.
//
// Drawing is lazy (ScreenRenderer): a copy of what the terminal shows
// is kept, and only the changed part of each row is sent.
class TerminalRenderer : public ScreenRenderer {
 public:
  // The terminal's size, asked for at every frame so that a resized
  // terminal is drawn anew.
  using SizeQuery = std::function<TerminalSize()>;
  // Whether what the terminal showed has been lost since the last
  // frame (the shell wrote over it while the process was stopped): the
  // next frame draws everything anew.
  using LossQuery = std::function<bool()>;

  TerminalRenderer(
      ByteOutput& out, SizeQuery size, Clock clock,
      LossQuery lost = [] { return false; });

  void beeped(const ScreenModel& screen) override;
  void finish(const ScreenModel& screen) override;
  bool lostOutput() const override { return out_.failed(); }

 private:
  using View = ScreenView;

  void draw(const ScreenModel& screen) override;
  static View viewOf(const ScreenModel& screen, TerminalSize size);
  // Row `row` of the view: `wanted` is as wide as the view.
  void drawRow(int row, std::string_view wanted);
  void appendCursorMove(int row, int column);
  TerminalSize currentSize() const;
  int lastRowInUse() const;

  ByteOutput& out_;
  SizeQuery size_;
  LossQuery lost_;

  // What the terminal shows in the view's area, as of the last frame.
  std::vector<std::string> shown_;
  int shownCursorRow_ = 1;
  int shownCursorColumn_ = 1;
  std::optional<TerminalSize> shownSize_;
  std::string frame_;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_TERMINAL_TERMINAL_RENDERER_H_
