#ifndef DECKTAG_SUPPORT_CARD_RECORD_H_
#define DECKTAG_SUPPORT_CARD_RECORD_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace decktag {

// One line of the output deck without its line end: exactly 98 bytes,
// the card line's first 98 bytes filled up with blanks. Columns 81 to 98
// take the tag field when the card type is settled.
class CardRecord {
 public:
  static constexpr int kWidth = 98;

  CardRecord() { bytes_.fill(' '); }
  static CardRecord fromLine(std::string_view cardLine);

  // Makes this the record of `cardLine` in place: its bytes, then blanks
  // for the columns it leaves, each column written once.
  void assign(std::string_view cardLine) {
    const std::size_t count = std::min(bytes_.size(), cardLine.size());
    std::copy_n(cardLine.data(), count, bytes_.begin());
    std::fill(bytes_.begin() + count, bytes_.end(), ' ');
  }

  std::string_view text() const {
    return std::string_view(bytes_.data(), bytes_.size());
  }
  // Replaces the bytes from 1-based column `column` on by `source`, cut
  // at the record's end. Kept here, where the compiler sees the column
  // and the length of the tag field every tagged record takes.
  void overwrite(int column, std::string_view source) {
    if (column < 1 || column > kWidth) return;
    const int room = kWidth - column + 1;
    const std::size_t count =
        std::min(static_cast<std::size_t>(room), source.size());
    std::copy_n(source.data(), count, bytes_.begin() + (column - 1));
  }

 private:
  std::array<char, kWidth> bytes_;
};

}  // namespace decktag

#endif  // DECKTAG_SUPPORT_CARD_RECORD_H_
