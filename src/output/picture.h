#ifndef DECKTAG_OUTPUT_PICTURE_H_
#define DECKTAG_OUTPUT_PICTURE_H_

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace decktag {

// One item for a picture field: a counter or a byte string. A string
// item only views its bytes.
class PictureItem {
 public:
  static constexpr PictureItem fromNumber(std::uint64_t value) {
    return PictureItem(true, value, {});
  }
  static constexpr PictureItem fromBytes(std::string_view bytes) {
    return PictureItem(false, 0, bytes);
  }

  constexpr bool isNumber() const { return isNumber_; }
  constexpr std::uint64_t number() const { return number_; }
  constexpr std::string_view bytes() const { return bytes_; }

 private:
  constexpr PictureItem(bool isNumber, std::uint64_t number,
                        std::string_view bytes)
      : isNumber_(isNumber), number_(number), bytes_(bytes) {}

  bool isNumber_;
  std::uint64_t number_;
  std::string_view bytes_;
};

// A filled picture: the bytes of one screen line, held in place so that
// filling allocates nothing. Bytes beyond kCapacity are dropped.
class PictureLine {
 public:
  // Two screen rows: far more than the longest line the run fills.
  static constexpr std::size_t kCapacity = 160;

  std::string_view text() const { return {bytes_.data(), size_}; }

  void clear() { size_ = 0; }
  void append(std::string_view bytes) {
    const std::size_t taken = std::min(kCapacity - size_, bytes.size());
    std::copy_n(bytes.data(), taken, bytes_.data() + size_);
    size_ += taken;
  }
  void appendBlanks(std::size_t count) {
    const std::size_t taken = std::min(kCapacity - size_, count);
    std::fill_n(bytes_.data() + size_, taken, ' ');
    size_ += taken;
  }

 private:
  std::array<char, kCapacity> bytes_{};
  std::size_t size_ = 0;
};

// A line layout read from left to right: a run of n "#" is a numeric
// field of n positions, "&" takes a whole string, a backslash, n blanks
// and a backslash take a string cut or blank-filled to n + 2 positions,
// and every other byte stands for itself. The layout is worked out when
// the picture is made, so a constant picture is laid out when compiled.
// The picture views its text, which must outlive it.
class Picture {
 public:
  enum class FieldKind : std::uint8_t { kNumber, kWholeString, kFixedString };
  struct Field {
    FieldKind kind = FieldKind::kNumber;
    // Where the field stands in the picture text, and how many bytes of
    // the text it takes.
    std::size_t start = 0;
    std::size_t length = 0;
  };
  // The most fields a line of the run has: the status line's three.
  static constexpr std::size_t kMaxFields = 3;

  // Requires a text of at most kMaxFields fields.
  constexpr explicit Picture(std::string_view text) : text_(text) {
    std::size_t at = 0;
    while (at < text_.size()) {
      const std::size_t length = fieldLength(at);
      if (length == 0) {
        ++at;
        continue;
      }
      addField({kindAt(at), at, length});
      at += length;
    }
  }

  constexpr std::string_view text() const { return text_; }
  constexpr std::size_t fieldCount() const { return fieldCount_; }
  // Requires `index` below fieldCount().
  constexpr Field field(std::size_t index) const {
    assert(index < fieldCount_);
    return fields_[index];
  }

  // Fills the picture with `items` into `line`, cut at its capacity.
  // Requires one item per field, in order, each of its field's kind. A
  // number that does not fit its field is written in full after the
  // overflow marker "%", and what follows it moves right.
  void fill(std::span<const PictureItem> items, PictureLine& line) const;

 private:
  // The number of picture bytes the field starting at `at` takes, or 0
  // when a literal byte stands there.
  constexpr std::size_t fieldLength(std::size_t at) const {
    const char c = text_[at];
    if (c == '&') return 1;
    if (c == '#') {
      std::size_t end = at;
      while (end < text_.size() && text_[end] == '#') ++end;
      return end - at;
    }
    if (c == '\\') {
      std::size_t end = at + 1;
      while (end < text_.size() && text_[end] == ' ') ++end;
      if (end < text_.size() && text_[end] == '\\') return end + 1 - at;
    }
    return 0;
  }
  constexpr FieldKind kindAt(std::size_t at) const {
    if (text_[at] == '#') return FieldKind::kNumber;
    if (text_[at] == '&') return FieldKind::kWholeString;
    return FieldKind::kFixedString;
  }
  constexpr void addField(Field field) {
    assert(fieldCount_ < kMaxFields);
    fields_[fieldCount_++] = field;
  }

  std::string_view text_;
  std::array<Field, kMaxFields> fields_{};
  std::size_t fieldCount_ = 0;
};

}  // namespace decktag

#endif  // DECKTAG_OUTPUT_PICTURE_H_
