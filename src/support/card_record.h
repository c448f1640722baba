#ifndef DECKTAG_SUPPORT_CARD_RECORD_H_
#define DECKTAG_SUPPORT_CARD_RECORD_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <span>
#include <string_view>

namespace decktag {

// The width of a record of the output deck, without its line end.
inline constexpr int kRecordWidth = 98;

// The bytes one record is made in: a CardRecord's own, or the room the
// output deck's writer gives the record in its buffer, so that the
// record is made where it is written from.
using RecordRoom = std::span<char, kRecordWidth>;

// Makes `record` the record of `cardLine`: the line's first 98 bytes
// filled up with blanks. Sizes the compiler knows make the quickest
// copies: a line as long as the record or longer gives its first 98
// bytes, any other is copied over 98 blanks.
inline void makeRecord(RecordRoom record, std::string_view cardLine) {
  if (cardLine.size() >= record.size()) {
    std::memcpy(record.data(), cardLine.data(), record.size());
    return;
  }
  std::fill(record.begin(), record.end(), ' ');
  std::copy_n(cardLine.data(), cardLine.size(), record.begin());
}

// Replaces the bytes of `record` from 1-based column `column` on by
// `source`, cut at the record's end.
inline void overwriteRecord(RecordRoom record, int column,
                            std::string_view source) {
  if (column < 1 || column > kRecordWidth) return;
  const int room = kRecordWidth - column + 1;
  const std::size_t count =
      std::min(static_cast<std::size_t>(room), source.size());
  // memcpy, not std::copy: GCC makes the tag field's copy of a constant
  // size a call of memmove.
  if (count > 0)
    std::memcpy(record.data() + (column - 1), source.data(), count);
}

// One line of the output deck without its line end, kept on its own:
// exactly 98 bytes, the card line's first 98 bytes filled up with
// blanks. Columns 81 to 98 take the tag field when the card type is
// settled.
class CardRecord {
 public:
  static constexpr int kWidth = kRecordWidth;

  CardRecord() { bytes_.fill(' '); }
  static CardRecord fromLine(std::string_view cardLine);

  // Makes this the record of `cardLine` in place.
  void assign(std::string_view cardLine) { makeRecord(bytes_, cardLine); }

  std::string_view text() const {
    return std::string_view(bytes_.data(), bytes_.size());
  }
  void overwrite(int column, std::string_view source) {
    overwriteRecord(bytes_, column, source);
  }

 private:
  std::array<char, kWidth> bytes_;
};

// A record's bytes to be read, wherever the record was made: a
// CardRecord, or the room of the output deck's writer.
class CardRecordView {
 public:
  // Implicit, as a record is read the same wherever it lies.
  CardRecordView(const CardRecord& record) : bytes_(record.text().data()) {}
  explicit CardRecordView(RecordRoom record) : bytes_(record.data()) {}

  std::string_view text() const {
    return std::string_view(bytes_, kRecordWidth);
  }

 private:
  const char* bytes_;
};

}  // namespace decktag

#endif  // DECKTAG_SUPPORT_CARD_RECORD_H_
