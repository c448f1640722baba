#include "output/status_line.h"

#include <algorithm>
#include <cassert>

namespace decktag {

namespace {

constexpr Picture::Field kLineField = StatusLine::kPicture.field(0);
constexpr Picture::Field kCardField = StatusLine::kPicture.field(1);
constexpr Picture::Field kErrorField = StatusLine::kPicture.field(2);
static_assert(StatusLine::kPicture.fieldCount() == 3);
static_assert(kLineField.kind == Picture::FieldKind::kNumber);
static_assert(kCardField.kind == Picture::FieldKind::kWholeString);
static_assert(kErrorField.kind == Picture::FieldKind::kNumber);

// The card item of the common layout: the record's first two bytes.
constexpr std::size_t kCardBytes = 2;

// Where the fields stand in a line of the common layout: the whole
// string field takes as many columns as its item has bytes, and moves
// what follows it by the difference.
constexpr std::size_t kLineAt = kLineField.start;
constexpr std::size_t kCardAt = kCardField.start;
constexpr std::size_t kErrorAt =
    kErrorField.start + kCardBytes - kCardField.length;
// Every line of the common layout has this length.
constexpr std::size_t kCommonSize =
    StatusLine::kPicture.text().size() + kCardBytes - kCardField.length;

constexpr std::uint64_t powerOfTen(std::size_t exponent) {
  std::uint64_t power = 1;
  for (std::size_t i = 0; i < exponent; ++i) power *= 10;
  return power;
}

bool fitsWithoutOverflow(std::uint64_t value, std::size_t width) {
  return value < powerOfTen(width);
}

// Turns the number shown in a field ending at `last` one up, as the
// line counter goes from card to card: the last digit steps, a 9 turns
// to 0 and carries into the place before, where a blank becomes 1. The
// number one up still fits the field, so a carry ends within it.
void stepUp(char* last) {
  // Nine lines in ten only the last digit moves.
  if (*last != '9') {
    ++*last;
    return;
  }
  char* place = last;
  while (*place == '9') *place-- = '0';
  *place = *place == ' ' ? '1' : static_cast<char>(*place + 1);
}

// Writes `value` over the field of `width` bytes from `at` on that
// shows `shown`, both numbers fitting it, right-aligned, blanks before
// their digits. Where the two numbers divided by a power of ten agree,
// they show the same byte at that place and at every place to its left,
// so only the places to the right of that are written: a counter one up
// mostly changes its last digit alone.
void putNumberOver(char* at, std::size_t width, std::uint64_t value,
                   std::uint64_t shown) {
  if (value == shown + 1) {
    stepUp(at + width - 1);
    return;
  }
  char* place = at + width;
  for (bool lastPlace = true; value != shown; lastPlace = false) {
    *--place =
        value != 0 || lastPlace ? static_cast<char>('0' + value % 10) : ' ';
    value /= 10;
    shown /= 10;
  }
}

}  // namespace

std::string_view StatusLine::fill(std::uint64_t lineCounter,
                                  std::string_view card,
                                  std::uint64_t errorCounter) {
  // Most cards: the next line, no new error, the line counter still
  // fitting its field. Its last digit steps and the card bytes change.
  if (laidOut_ && lineCounter - 1 == shownLineCounter_ &&
      errorCounter == shownErrorCounter_ && card.size() == kCardBytes &&
      fitsWithoutOverflow(lineCounter, kLineField.length)) {
    stepUp(common_.data() + kLineAt + kLineField.length - 1);
    common_[kCardAt] = card[0];
    common_[kCardAt + 1] = card[1];
    shownLineCounter_ = lineCounter;
    return std::string_view(common_.data(), kCommonSize);
  }
  const bool commonLayout =
      card.size() == kCardBytes &&
      fitsWithoutOverflow(lineCounter, kLineField.length) &&
      fitsWithoutOverflow(errorCounter, kErrorField.length);
  if (!commonLayout) {
    laidOut_ = false;
    return fillFromPicture(lineCounter, card, errorCounter);
  }
  if (!laidOut_) {
    const std::string_view text =
        fillFromPicture(lineCounter, card, errorCounter);
    assert(text.size() == kCommonSize);
    std::copy(text.begin(), text.end(), common_.begin());
    laidOut_ = true;
  } else {
    putNumberOver(common_.data() + kLineAt, kLineField.length, lineCounter,
                  shownLineCounter_);
    common_[kCardAt] = card[0];
    common_[kCardAt + 1] = card[1];
    putNumberOver(common_.data() + kErrorAt, kErrorField.length, errorCounter,
                  shownErrorCounter_);
  }
  shownLineCounter_ = lineCounter;
  shownErrorCounter_ = errorCounter;
  return std::string_view(common_.data(), kCommonSize);
}

std::string_view StatusLine::fillFromPicture(std::uint64_t lineCounter,
                                             std::string_view card,
                                             std::uint64_t errorCounter) {
  // Even the largest counters leave the line of the run's two card bytes
  // far below its capacity.
  const PictureItem items[] = {PictureItem::fromNumber(lineCounter),
                               PictureItem::fromBytes(card),
                               PictureItem::fromNumber(errorCounter)};
  kPicture.fill(items, line_);
  return line_.text();
}

}  // namespace decktag
