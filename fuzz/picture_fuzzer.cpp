// Fills pictures with arbitrary items: a number comes back whole from a
// field of any width, a picture of arbitrary literals and fields gives
// exactly the line its fields and literals make, never more than the
// line holds, and the status line and a warning, drawn card after card
// with arbitrary items, are always their pictures filled afresh.
#include <fuzzer/FuzzedDataProvider.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "output/picture.h"
#include "output/status_line.h"
#include "output/warning_line.h"

namespace {

using decktag::Picture;
using decktag::PictureItem;
using decktag::PictureLine;
using decktag::StatusLine;
using decktag::WarningLine;

void check(bool condition) {
  if (!condition) std::abort();
}

// A picture of one numeric field gives back the number it was filled
// with, whatever the field's width.
void checkNumberRoundTrip(FuzzedDataProvider& data) {
  const std::string text(data.ConsumeIntegralInRange<std::size_t>(1, 40), '#');
  const Picture picture(text);
  const std::uint64_t value = data.ConsumeIntegral<std::uint64_t>();
  const PictureItem items[] = {PictureItem::fromNumber(value)};
  PictureLine line;
  picture.fill(items, line);
  std::string_view shown = line.text();
  check(shown.size() >= text.size());
  const bool overflow = shown.size() > text.size();
  if (overflow) {
    check(shown.front() == '%');
    shown.remove_prefix(1);
  } else {
    shown.remove_prefix(shown.find_first_not_of(' '));
  }
  std::uint64_t parsed = 0;
  const auto result =
      std::from_chars(shown.data(), shown.data() + shown.size(), parsed);
  check(result.ec == std::errc() && result.ptr == shown.data() + shown.size());
  check(parsed == value);
}

// Literal bytes: anything but the bytes that begin a field.
std::string consumeLiteral(FuzzedDataProvider& data) {
  std::string literal = data.ConsumeRandomLengthString(60);
  for (char& c : literal) {
    if (c == '#' || c == '&' || c == '\\') c = '.';
  }
  return literal;
}

std::string numberText(std::uint64_t value, std::size_t width) {
  const std::string digits = std::to_string(value);
  if (digits.size() > width) return "%" + digits;
  return std::string(width - digits.size(), ' ') + digits;
}

// A picture of literals and up to three fields of every kind, filled
// with arbitrary items, against the line the filling rules give.
void checkArbitraryPicture(FuzzedDataProvider& data) {
  std::string text = consumeLiteral(data);
  std::string expected = text;
  std::vector<Picture::FieldKind> kinds;
  std::vector<std::string> strings;
  std::vector<PictureItem> items;
  const std::size_t count =
      data.ConsumeIntegralInRange<std::size_t>(0, Picture::kMaxFields);
  strings.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t width = data.ConsumeIntegralInRange<std::size_t>(1, 30);
    switch (data.ConsumeIntegralInRange(0, 3)) {
      case 0: {
        const std::uint64_t value = data.ConsumeIntegral<std::uint64_t>();
        // Two runs of "#" with nothing between are one field.
        if (!text.empty() && text.back() == '#') {
          text += ' ';
          expected += ' ';
        }
        kinds.push_back(Picture::FieldKind::kNumber);
        items.push_back(PictureItem::fromNumber(value));
        text += std::string(width, '#');
        expected += numberText(value, width);
        break;
      }
      case 1:
        kinds.push_back(Picture::FieldKind::kWholeString);
        strings.push_back(data.ConsumeRandomLengthString(200));
        items.push_back(PictureItem::fromBytes(strings.back()));
        text += "&";
        expected += strings.back();
        break;
      default: {
        // A backslash, width - 2 blanks and a backslash: at least two.
        const std::size_t fixed = width + 1;
        kinds.push_back(Picture::FieldKind::kFixedString);
        strings.push_back(data.ConsumeRandomLengthString(200));
        items.push_back(PictureItem::fromBytes(strings.back()));
        text += "\\" + std::string(fixed - 2, ' ') + "\\";
        std::string shown = strings.back().substr(0, fixed);
        shown.resize(fixed, ' ');
        expected += shown;
        break;
      }
    }
    const std::string literal = consumeLiteral(data);
    text += literal;
    expected += literal;
  }

  const Picture picture(text);
  check(picture.fieldCount() == kinds.size());
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    check(picture.field(i).kind == kinds[i]);
  }
  PictureLine line;
  line.append("stale");
  picture.fill(items, line);
  check(line.text() == expected.substr(0, PictureLine::kCapacity));
}

// Status lines one after the other, as the run draws them, the counters
// now one up, now anywhere.
void checkStatusLines(FuzzedDataProvider& data) {
  StatusLine status;
  std::uint64_t lineCounter = 0;
  std::uint64_t errorCounter = 0;
  while (data.remaining_bytes() > 0) {
    if (data.ConsumeBool()) {
      lineCounter = data.ConsumeIntegral<std::uint64_t>();
      errorCounter = data.ConsumeIntegral<std::uint64_t>();
    } else {
      ++lineCounter;
      if (data.ConsumeBool()) ++errorCounter;
    }
    const std::string card = data.ConsumeBool()
                                 ? data.ConsumeBytesAsString(2)
                                 : data.ConsumeRandomLengthString(200);
    const PictureItem items[] = {PictureItem::fromNumber(lineCounter),
                                 PictureItem::fromBytes(card),
                                 PictureItem::fromNumber(errorCounter)};
    PictureLine afresh;
    StatusLine::kPicture.fill(items, afresh);
    check(status.fill(lineCounter, card, errorCounter) == afresh.text());
  }
}

// Warnings one after the other, from a picture of a numeric field and a
// fixed string field of arbitrary widths among arbitrary literals.
void checkWarningLines(FuzzedDataProvider& data) {
  const std::size_t width = data.ConsumeIntegralInRange<std::size_t>(1, 25);
  const std::size_t fixed = data.ConsumeIntegralInRange<std::size_t>(2, 30);
  std::string text = consumeLiteral(data) + std::string(width, '#');
  text += consumeLiteral(data) + "\\" + std::string(fixed - 2, ' ') + "\\";
  text += consumeLiteral(data);
  const Picture picture(text);
  check(picture.fieldCount() == 2);
  WarningLine warning(picture);
  while (data.remaining_bytes() > 0) {
    const std::uint64_t lineCounter =
        data.ConsumeBool() ? data.ConsumeIntegralInRange<std::uint64_t>(0, 999)
                           : data.ConsumeIntegral<std::uint64_t>();
    const std::string card = data.ConsumeRandomLengthString(40);
    const PictureItem items[] = {PictureItem::fromNumber(lineCounter),
                                 PictureItem::fromBytes(card)};
    PictureLine afresh;
    picture.fill(items, afresh);
    check(warning.fill(lineCounter, card) == afresh.text());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes,
                                      std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  switch (data.ConsumeIntegralInRange(0, 3)) {
    case 0:
      checkNumberRoundTrip(data);
      break;
    case 1:
      checkArbitraryPicture(data);
      break;
    case 2:
      checkStatusLines(data);
      break;
    default:
      checkWarningLines(data);
      break;
  }
  return 0;
}
