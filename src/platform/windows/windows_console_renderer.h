#ifndef DECKTAG_PLATFORM_WINDOWS_WINDOWS_CONSOLE_RENDERER_H_
#define DECKTAG_PLATFORM_WINDOWS_WINDOWS_CONSOLE_RENDERER_H_

#include <optional>
#include <string>
#include <vector>

#include "platform/screen_model.h"
#include "platform/terminal/screen_renderer.h"
#include "platform/windows/console_cells.h"

namespace decktag {

// Draws the screen model into a console's cells. The screen's 80x25
// cells take the top left corner of the window that is in view when
// the run starts, and the whole window is blanked first, so that no
// earlier text stands beside or below the screen. A smaller window
// shows the view of the screen that follows the cursor (ScreenView),
// so that the report and the key prompt are always there to read.
// Every cell is drawn as the code page 437 glyph of its byte, so card
// text never acts on the console.
//
// Drawing is lazy (ScreenRenderer): a copy of what the console shows is
// kept, and only the changed rows are written.
class WindowsConsoleRenderer : public ScreenRenderer {
 public:
  WindowsConsoleRenderer(ConsoleCells& cells, Clock clock);

  void beeped(const ScreenModel& screen) override;
  void finish(const ScreenModel& screen) override;
  bool lostOutput() const override { return cells_.failed(); }

 private:
  void draw(const ScreenModel& screen) override;
  // The row of the view where whatever comes after the run should
  // start: below the last row shown that holds more than blanks, and
  // below the cursor's row when the cursor stands inside it. May be one
  // past the rows.
  int rowBelowInUse(const ScreenModel& screen) const;

  ConsoleCells& cells_;

  // Blanks every cell of the window in view.
  void blankWindow();

  // Where the screen's top left cell lies in the buffer, fixed at the
  // first frame, and how many rows and columns of the window it has.
  std::optional<ConsoleWindow> origin_;
  int rows_ = ScreenModel::kRows;
  int columns_ = ScreenModel::kColumns;
  // What the console shows of the view, as of the last frame, and where
  // its cursor stands in it.
  std::vector<std::string> shown_;
  int shownCursorRow_ = 1;
  int shownCursorColumn_ = 1;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_WINDOWS_WINDOWS_CONSOLE_RENDERER_H_
