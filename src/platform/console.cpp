#include "platform/console.h"

#include <string>

#include "platform/console_sink.h"
#include "platform/error_numbers.h"

namespace decktag {

Console::Console(ConsoleSink* sink) : sink_(sink) {}

void Console::clear() {
  settle();
  screen_.clear();
  if (sink_) sink_->cleared(screen_);
}

PlatformError Console::moveTo(int row, int column) {
  if (row < 1 || row > ScreenModel::kRows || column < 1 ||
      column > ScreenModel::kColumns) {
    return PlatformError(error::kIllegalFunctionCall);
  }
  settle();
  screen_.moveTo(row, column);
  if (sink_) sink_->moved(screen_);
  return PlatformError::none();
}

void Console::beep() {
  settle();
  if (sink_) sink_->beeped(screen_);
}

void Console::write(std::string_view bytes) {
  if (bytes.empty()) return;
  settle();
  screen_.write(bytes);
  if (sink_) sink_->written(screen_, bytes);
}

void Console::endLine() {
  settle();
  screen_.endLine();
  if (sink_) sink_->lineEnded(screen_);
}

PlatformError Console::writeLine(int row, std::string_view text) {
  if (row < 1 || row > ScreenModel::kRows) {
    return PlatformError(error::kIllegalFunctionCall);
  }
  settle();
  screen_.writeLine(row, text);
  if (sink_) sink_->lineWritten(screen_, row, text);
  return PlatformError::none();
}

PlatformError Console::writeKeptLine(int row, std::string_view text) {
  // The same bytes turned into the next line cover the waiting line
  // cell for cell and leave the cursor where it would leave it: that
  // line need never reach the model. They were found fit to wait when
  // they began to.
  const bool turned = keptRow_ == row && keptText_.data() == text.data() &&
                      keptText_.size() == text.size() && keptRow_ != 0;
  // Card after card the line is turned: only what looks at the model
  // in between (a frame, a warning, a new layout) ends that.
  if (!turned) [[unlikely]] {
    const bool waits =
        row >= 1 && row < ScreenModel::kScrollRows &&
        text.size() <= static_cast<std::size_t>(ScreenModel::kColumns);
    if (!waits) return writeLine(row, text);
    // Any other line waiting goes onto the model first.
    settle();
    keptRow_ = row;
    keptText_ = text;
  }
  if (sink_) sink_->keptLineWritten(*this, row, text);
  return PlatformError::none();
}

void Console::writeItem(std::string_view bytes) {
  settle();
  const bool fits = static_cast<int>(bytes.size()) <= screen_.roomInRow();
  if (!fits && (screen_.column() != 1 || screen_.pendingWrap())) endLine();
  write(bytes);
}

void Console::writeNumberItem(std::int64_t number) {
  std::string item(1, number < 0 ? '-' : ' ');
  // Negating as unsigned keeps the lowest 64-bit value from overflowing: it yields
  // 9223372036854775808.
  std::uint64_t magnitude = number < 0 ? 0 - static_cast<std::uint64_t>(number)
                                       : static_cast<std::uint64_t>(number);
  item += std::to_string(magnitude);
  item += ' ';
  writeItem(item);
}

bool Console::flush() {
  settle();
  if (sink_ == nullptr) return true;
  sink_->flush(screen_);
  return !sink_->lostOutput();
}

void Console::putKeptLine() const {
  screen_.writeLine(keptRow_, keptText_);
  keptRow_ = 0;
}

}  // namespace decktag
