#ifndef DECKTAG_PLATFORM_TERMINAL_SCREEN_VIEW_H_
#define DECKTAG_PLATFORM_TERMINAL_SCREEN_VIEW_H_

#include <string>
#include <vector>

#include "platform/screen_model.h"

namespace decktag {

// What a window of some rows and columns shows of the 80x25 screen: its
// rows, each as wide as the view, and where the cursor stands among
// them, counted from 1.
struct ScreenView {
  std::vector<std::string> rows;
  int cursorRow = 1;
  int cursorColumn = 1;
};

// A window that holds the whole screen shows it as it is. A smaller one
// shows a view that follows the cursor, so that what the user must read
// and answer (the trap line, the report, "*Break*", the key prompt) is
// always there and whole: in fewer than 80 columns every row is wrapped
// onto as many rows of the view as its text needs, and when the rows do
// not all fit the view shows the last ones down to the cursor's, the
// rows from the top of the screen while the cursor stands among them.
ScreenView screenViewOf(const ScreenModel& screen, int rows, int columns);

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_TERMINAL_SCREEN_VIEW_H_
