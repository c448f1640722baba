#include "output/warning_line.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace decktag {

namespace {

// The largest number of `width` digits; any number for a field wider
// than the largest counter's 20 digits.
std::uint64_t largestOfWidth(std::size_t width) {
  constexpr std::uint64_t kAny = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t largest = 0;
  for (std::size_t i = 0; i < width; ++i) {
    if (largest > (kAny - 9) / 10) return kAny;
    largest = largest * 10 + 9;
  }
  return largest;
}

// Writes `value` right-aligned into the `width` bytes from `at`, blanks
// before its digits, as the picture writes a number that fits.
void putNumber(char* at, std::size_t width, std::uint64_t value) {
  char* place = at + width;
  do {
    *--place = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  std::fill(at, place, ' ');
}

}  // namespace

WarningLine::WarningLine(const Picture& picture)
    : picture_(picture),
      number_(picture.field(0)),
      card_(picture.field(1)),
      largestFitting_(largestOfWidth(number_.length)) {
  assert(picture.fieldCount() == 2);
  assert(number_.kind == Picture::FieldKind::kNumber && number_.length > 0);
  assert(card_.kind == Picture::FieldKind::kFixedString);
  // Filled once with a counter and a card that fit, the line keeps the
  // picture's layout: every field stands where it stands in the picture.
  const PictureItem items[] = {PictureItem::fromNumber(0),
                               PictureItem::fromBytes({})};
  PictureLine line;
  picture_.fill(items, line);
  std::copy(line.text().begin(), line.text().end(), laidOut_.begin());
  laidOutSize_ = line.text().size();
  whole_ = laidOutSize_ == picture_.text().size();
}

std::string_view WarningLine::fill(std::uint64_t lineCounter,
                                   std::string_view card) {
  if (!whole_ || lineCounter > largestFitting_ || card.size() < card_.length) {
    const PictureItem items[] = {PictureItem::fromNumber(lineCounter),
                                 PictureItem::fromBytes(card)};
    picture_.fill(items, other_);
    return other_.text();
  }
  putNumber(laidOut_.data() + number_.start, number_.length, lineCounter);
  std::copy_n(card.data(), card_.length, laidOut_.data() + card_.start);
  return std::string_view(laidOut_.data(), laidOutSize_);
}

}  // namespace decktag
