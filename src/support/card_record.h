#ifndef DECKTAG_SUPPORT_CARD_RECORD_H_
#define DECKTAG_SUPPORT_CARD_RECORD_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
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

  // Makes this the record of `cardLine` in place. Sizes the compiler
  // knows make the quickest copies: a line as long as the record or
  // longer gives its first 98 bytes, any other is copied over 98 blanks.
  void assign(std::string_view cardLine) {
    if (cardLine.size() >= bytes_.size()) {
      std::memcpy(bytes_.data(), cardLine.data(), bytes_.size());
      return;
    }
    bytes_.fill(' ');
    std::copy_n(cardLine.data(), cardLine.size(), bytes_.begin());
  }

  std::string_view text() const {
    return std::string_view(bytes_.data(), bytes_.size());
  }
  // Replaces the bytes from 1-based column `column` on by `source`, cut
  // at the record's end.
  void overwrite(int column, std::string_view source) {
    if (column < 1 || column > kWidth) return;
    const int room = kWidth - column + 1;
    const std::size_t count =
        std::min(static_cast<std::size_t>(room), source.size());
    // memcpy, not std::copy: GCC makes the tag field's copy of a
    // constant size a call of memmove.
    if (count > 0) {
      std::memcpy(bytes_.data() + (column - 1), source.data(), count);
    }
  }

 private:
  std::array<char, kWidth> bytes_;
};

}  // namespace decktag

#endif  // DECKTAG_SUPPORT_CARD_RECORD_H_
