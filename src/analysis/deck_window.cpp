/*
 * read() drops released bytes, appends the new block and has track() note line starts and the
 * first end mark. Offsets count from where reading began, so dropping bytes or line starts from
 * the front leaves them valid.
 */
#include "analysis/deck_window.h"

#include <algorithm>
#include <array>

#include "support/deck_line_reader.h"

namespace decktag {

PlatformResult<std::size_t> DeckWindow::read(char* buffer, std::size_t size) {
  PlatformResult<std::size_t> got = deck_.read(buffer, size);
  if (!got.ok() || got.value() == 0) return got;
  // What was released goes only now, once per block, not once per card.
  if (released_ > keptStart_) {
    kept_.erase(0, released_ - keptStart_);
    keptStart_ = released_;
  }
  kept_.append(buffer, got.value());
  track(buffer, got.value());
  return got;
}

void DeckWindow::track(const char* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i, ++end_) {
    const char c = data[i];
    if (c == '\n') {
      // A line feed right after a carriage return ends the same line.
      if (previous_ == '\r') {
        // With "A\r" in one block and "\nB" in the next, previous_ still holds the return, so the
        // start noted as 2 becomes 3.
        starts_.back() = end_ + 1;
      } else {
        starts_.push_back(end_ + 1);
      }
    } else if (c == '\r') {
      starts_.push_back(end_ + 1);
    } else if (c == DeckLineReader::kEndOfFileMark && !endMark_) {
      endMark_ = end_;
      // Worked out now, since a later release may drop the line start it needs.
      endMarkPosition_ = positionOf(end_);
    }
    previous_ = c;
  }
}

// The view points into kept_, so the next read() may invalidate it.
std::string_view DeckWindow::bytes(std::size_t from, std::size_t to) const {
  return std::string_view(kept_).substr(from - keptStart_, to - from);
}

TextPosition DeckWindow::positionOf(std::size_t offset) const {
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
  const auto line = static_cast<std::size_t>(after - starts_.begin()) - 1;
  return {firstLine_ + line, offset - starts_[line]};
}

void DeckWindow::release(std::size_t offset) {
  released_ = std::max(released_, offset);
  // The line holding released_ must keep its start for positionOf(): {0, 3, 7} released to 5
  // becomes {3, 7}.
  while (starts_.size() > 1 && starts_[1] <= released_) {
    starts_.pop_front();
    ++firstLine_;
  }
}

void DeckWindow::readRest() {
  release(end_);
  std::array<char, DeckLineReader::kBlockSize> block{};
  for (;;) {
    PlatformResult<std::size_t> got = deck_.read(block.data(), block.size());
    if (!got.ok() || got.value() == 0) return;
    track(block.data(), got.value());
    release(end_);
  }
}

}  // namespace decktag
