/*
 * Turns console events into calls of the subclass's draw(): a clear or a flush goes straight
 * there, and the rest first ask the shared pacing_ whether a frame is due.
 */
#include "platform/terminal/screen_renderer.h"

namespace decktag {

void ScreenRenderer::cleared(const ScreenModel& screen) {
  // Must come before draw(), which reads the flag to choose a full frame and resets it through
  // frameDrawn().
  markClearPending();
  draw(screen);
}

void ScreenRenderer::moved(const ScreenModel& screen) { noteChange(screen); }

void ScreenRenderer::written(const ScreenModel& screen, std::string_view) {
  noteChange(screen);
}

void ScreenRenderer::lineEnded(const ScreenModel& screen) {
  noteChange(screen);
}

void ScreenRenderer::keptLineWritten(const Console& console, int,
                                     std::string_view text) {
  // The move and the line end, with the write between them.
  const int operations = text.empty() ? 2 : 3;
  if (pacing_.notedWithoutLook(operations)) return;
  noteKeptLine(console, operations);
}

void ScreenRenderer::noteKeptLine(const Console& console, int operations) {
  for (int operation = 0; operation < operations; ++operation) {
    noteChange(console);
  }
}

void ScreenRenderer::flush(const ScreenModel& screen) { draw(screen); }

}  // namespace decktag
