#include "output/picture.h"

#include <algorithm>
#include <charconv>

namespace decktag {

namespace {

// Enough for the 20 digits of the largest 64-bit number.
constexpr std::size_t kMaxDigits = 20;

void appendNumber(const PictureItem& item, std::size_t width,
                  PictureLine& line) {
  char digits[kMaxDigits];
  const auto converted =
      std::to_chars(digits, digits + kMaxDigits, item.magnitude());
  const std::string_view text(digits,
                              static_cast<std::size_t>(converted.ptr - digits));
  const std::size_t needed = text.size() + (item.isNegative() ? 1 : 0);
  if (needed <= width) {
    line.appendBlanks(width - needed);
  } else {
    line.append("%");
  }
  if (item.isNegative()) line.append("-");
  line.append(text);
}

void appendFixed(std::string_view bytes, std::size_t width, PictureLine& line) {
  const std::string_view shown = bytes.substr(0, width);
  line.append(shown);
  line.appendBlanks(width - shown.size());
}

}  // namespace

bool Picture::itemsMatch(std::span<const PictureItem> items) const {
  if (fieldCount_ > kMaxFields || items.size() != fieldCount_) return false;
  for (std::size_t i = 0; i < fieldCount_; ++i) {
    const bool wantsNumber = fields_[i].kind == FieldKind::kNumber;
    if (items[i].isNumber() != wantsNumber) return false;
  }
  return true;
}

bool Picture::fill(std::span<const PictureItem> items,
                   PictureLine& line) const {
  line.clear();
  if (!itemsMatch(items)) return false;
  std::size_t next = 0;
  for (std::size_t i = 0; i < fieldCount_; ++i) {
    const Field& field = fields_[i];
    line.append(std::string_view(text_.data() + next, field.start - next));
    switch (field.kind) {
      case FieldKind::kNumber:
        appendNumber(items[i], field.length, line);
        break;
      case FieldKind::kWholeString:
        line.append(items[i].bytes());
        break;
      case FieldKind::kFixedString:
        appendFixed(items[i].bytes(), field.length, line);
        break;
    }
    next = field.start + field.length;
  }
  line.append(std::string_view(text_.data() + next, text_.size() - next));
  return !line.cut();
}

}  // namespace decktag
