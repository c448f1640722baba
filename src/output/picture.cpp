/*
 * Fills a laid-out picture from left to right: the literal text before each field, then the item
 * in that field's form, and at the end the literal tail. Everything goes through the appends of
 * PictureLine, which cut at its capacity, so the helpers here need no bounds checks of their own.
 */
#include "output/picture.h"

#include <charconv>

namespace decktag {

namespace {

// Enough for the 20 digits of the largest 64-bit number.
constexpr std::size_t kMaxDigits = 20;

void appendNumber(std::uint64_t number, std::size_t width, PictureLine& line) {
  char digits[kMaxDigits];
  const auto converted = std::to_chars(digits, digits + kMaxDigits, number);
  const std::string_view text(digits,
                              static_cast<std::size_t>(converted.ptr - digits));
  if (text.size() <= width) {
    line.appendBlanks(width - text.size());
  } else {
    line.append("%");
  }
  line.append(text);
}

void appendFixed(std::string_view bytes, std::size_t width, PictureLine& line) {
  // Never longer than `width`, so the subtraction below cannot wrap: "ab" in 4 positions leaves 2
  // blanks.
  const std::string_view shown = bytes.substr(0, width);
  line.append(shown);
  line.appendBlanks(width - shown.size());
}

}  // namespace

void Picture::fill(std::span<const PictureItem> items,
                   PictureLine& line) const {
  assert(items.size() == fieldCount_);
  line.clear();
  std::size_t next = 0;
  for (std::size_t i = 0; i < fieldCount_; ++i) {
    const Field& field = fields_[i];
    assert(items[i].isNumber() == (field.kind == FieldKind::kNumber));
    line.append(std::string_view(text_.data() + next, field.start - next));
    switch (field.kind) {
      case FieldKind::kNumber:
        appendNumber(items[i].number(), field.length, line);
        break;
      case FieldKind::kWholeString:
        line.append(items[i].bytes());
        break;
      case FieldKind::kFixedString:
        appendFixed(items[i].bytes(), field.length, line);
        break;
    }
    // An offset in the picture text, not in the line, where an item may take more or fewer bytes.
    next = field.start + field.length;
  }
  line.append(std::string_view(text_.data() + next, text_.size() - next));
}

}  // namespace decktag
