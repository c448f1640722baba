#include "platform/terminal/screen_renderer.h"

namespace decktag {

void ScreenRenderer::cleared(const ScreenModel& screen) {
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
  noteChange(console);
  if (!text.empty()) noteChange(console);
  noteChange(console);
}

void ScreenRenderer::flush(const ScreenModel& screen) { draw(screen); }

}  // namespace decktag
