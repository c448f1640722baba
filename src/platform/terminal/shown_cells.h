#ifndef DECKTAG_PLATFORM_TERMINAL_SHOWN_CELLS_H_
#define DECKTAG_PLATFORM_TERMINAL_SHOWN_CELLS_H_

#include <array>

#include "platform/screen_model.h"

namespace decktag {

// What a renderer last drew of the screen's cells, row by row, so that
// it sends only what changed.
using ShownCells =
    std::array<std::array<char, ScreenModel::kColumns>, ScreenModel::kRows>;

// The row where whatever comes after the run should start, of the
// first `rows` rows shown: below the last one that holds more than
// blanks, and below the cursor's row when the cursor stands inside it.
// May be `rows` + 1.
int rowBelowInUse(const ShownCells& shown, const ScreenModel& screen, int rows);

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_TERMINAL_SHOWN_CELLS_H_
