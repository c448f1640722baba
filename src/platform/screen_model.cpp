#include "platform/screen_model.h"

#include <algorithm>

namespace decktag {

ScreenModel::ScreenModel() {
  for (auto& line : cells_) line.fill(' ');
}

void ScreenModel::clear() {
  for (int r = 0; r < kScrollRows; ++r) cells_[r].fill(' ');
  row_ = 1;
  column_ = 1;
  pendingWrap_ = false;
  ++revision_;
}

void ScreenModel::moveTo(int row, int column) {
  row_ = row;
  column_ = column;
  pendingWrap_ = false;
  ++revision_;
}

void ScreenModel::put(unsigned char byte) {
  if (pendingWrap_) endLine();
  cells_[row_ - 1][column_ - 1] = static_cast<char>(byte);
  if (column_ == kColumns) {
    pendingWrap_ = true;
  } else {
    ++column_;
  }
  ++revision_;
}

// Byte for byte the same as put, a row's worth at a time: a pending
// wrap is taken before the next byte, and the byte that fills column 80
// leaves the cursor waiting there.
void ScreenModel::write(std::string_view bytes) {
  while (!bytes.empty()) {
    if (pendingWrap_) endLine();
    const int room = kColumns - column_ + 1;
    const std::size_t count =
        std::min(static_cast<std::size_t>(room), bytes.size());
    std::copy_n(bytes.data(), count, cells_[row_ - 1].begin() + (column_ - 1));
    column_ += static_cast<int>(count) - 1;
    if (column_ == kColumns) {
      pendingWrap_ = true;
    } else {
      ++column_;
    }
    revision_ += count;
    bytes.remove_prefix(count);
  }
}

void ScreenModel::endLine() {
  pendingWrap_ = false;
  column_ = 1;
  if (row_ < kScrollRows) {
    ++row_;
  } else {
    // On row 24 and on row 25 alike the scrolling region moves up and
    // the cursor ends on its last row.
    scrollUp();
    row_ = kScrollRows;
  }
  ++revision_;
}

void ScreenModel::writeLine(int row, std::string_view text) {
  if (text.size() > static_cast<std::size_t>(kColumns)) {
    moveTo(row, 1);
    write(text);
    endLine();
    return;
  }
  std::copy_n(text.data(), text.size(), cells_[row - 1].begin());
  // The move counts once and every byte written once; the line end
  // takes a wrap left pending by a full row and counts once more.
  row_ = row;
  revision_ += 1 + text.size();
  endLine();
}

int ScreenModel::roomInRow() const {
  return pendingWrap_ ? 0 : kColumns - column_ + 1;
}

unsigned char ScreenModel::cell(int row, int column) const {
  return static_cast<unsigned char>(cells_[row - 1][column - 1]);
}

std::string_view ScreenModel::rowText(int row) const {
  return std::string_view(cells_[row - 1].data(), kColumns);
}

std::string ScreenModel::trimmedRow(int row) const {
  std::string_view text = rowText(row);
  std::size_t end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? ""
                                                   : text.substr(0, end + 1));
}

void ScreenModel::scrollUp() {
  std::move(cells_.begin() + 1, cells_.begin() + kScrollRows, cells_.begin());
  cells_[kScrollRows - 1].fill(' ');
}

}  // namespace decktag
