#include "platform/console.h"

#include <string>

#include "platform/console_sink.h"
#include "platform/error_numbers.h"

namespace decktag {

void Console::clear() {
  screen_.clear();
  if (sink_) sink_->cleared(screen_);
}

PlatformError Console::moveTo(int row, int column) {
  if (row < 1 || row > ScreenModel::kRows || column < 1 ||
      column > ScreenModel::kColumns) {
    return PlatformError(error::kIllegalFunctionCall);
  }
  screen_.moveTo(row, column);
  if (sink_) sink_->moved(screen_);
  return PlatformError::none();
}

void Console::beep() {
  if (sink_) sink_->beeped(screen_);
}

void Console::write(std::string_view bytes) {
  if (bytes.empty()) return;
  screen_.write(bytes);
  if (sink_) sink_->written(screen_, bytes);
}

void Console::endLine() {
  screen_.endLine();
  if (sink_) sink_->lineEnded(screen_);
}

PlatformError Console::writeLine(int row, std::string_view text) {
  if (row < 1 || row > ScreenModel::kRows) {
    return PlatformError(error::kIllegalFunctionCall);
  }
  screen_.writeLine(row, text);
  if (sink_) sink_->lineWritten(screen_, row, text);
  return PlatformError::none();
}

void Console::writeItem(std::string_view bytes) {
  const bool fits = static_cast<int>(bytes.size()) <= screen_.roomInRow();
  if (!fits && (screen_.column() != 1 || screen_.pendingWrap())) endLine();
  write(bytes);
}

void Console::writeNumberItem(std::int64_t number) {
  std::string item(1, number < 0 ? '-' : ' ');
  std::uint64_t magnitude = number < 0 ? 0 - static_cast<std::uint64_t>(number)
                                       : static_cast<std::uint64_t>(number);
  item += std::to_string(magnitude);
  item += ' ';
  writeItem(item);
}

bool Console::flush() {
  if (sink_ == nullptr) return true;
  sink_->flush(screen_);
  return !sink_->lostOutput();
}

}  // namespace decktag
