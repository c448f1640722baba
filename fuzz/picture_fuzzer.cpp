// Fills arbitrary pictures with arbitrary items: the filled line never
// outgrows its buffer, and a number that fits the line is never cut.
#include <fuzzer/FuzzedDataProvider.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "output/picture.h"

namespace {

using decktag::Picture;
using decktag::PictureItem;
using decktag::PictureLine;

void check(bool condition) {
  if (!condition) std::abort();
}

// A picture of one numeric field gives back the number it was filled
// with, whatever the field's width.
void checkNumberRoundTrip(FuzzedDataProvider& data) {
  const std::string text(data.ConsumeIntegralInRange<std::size_t>(1, 40), '#');
  const Picture picture(text);
  const std::int64_t value = data.ConsumeIntegral<std::int64_t>();
  const PictureItem items[] = {PictureItem::fromSigned(value)};
  PictureLine line;
  check(picture.fill(items, line));
  std::string_view shown = line.text();
  check(shown.size() >= text.size());
  const bool overflow = shown.size() > text.size();
  if (overflow) {
    check(shown.front() == '%');
    shown.remove_prefix(1);
  } else {
    shown.remove_prefix(shown.find_first_not_of(' '));
  }
  std::int64_t parsed = 0;
  const auto result =
      std::from_chars(shown.data(), shown.data() + shown.size(), parsed);
  check(result.ec == std::errc() && result.ptr == shown.data() + shown.size());
  check(parsed == value);
}

void checkArbitraryPicture(FuzzedDataProvider& data) {
  const std::string text = data.ConsumeRandomLengthString(400);
  const Picture picture(text);
  std::vector<std::string> strings;
  std::vector<PictureItem> items;
  const std::size_t count = data.ConsumeIntegralInRange<std::size_t>(0, 20);
  strings.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    switch (data.ConsumeIntegralInRange(0, 2)) {
      case 0:
        items.push_back(
            PictureItem::fromSigned(data.ConsumeIntegral<std::int64_t>()));
        break;
      case 1:
        items.push_back(
            PictureItem::fromUnsigned(data.ConsumeIntegral<std::uint64_t>()));
        break;
      default:
        strings.push_back(data.ConsumeRandomLengthString(300));
        items.push_back(PictureItem::fromBytes(strings.back()));
        break;
    }
  }
  bool matches = items.size() == picture.fieldCount() &&
                 picture.fieldCount() <= Picture::kMaxFields;
  for (std::size_t i = 0; matches && i < items.size(); ++i) {
    const bool numeric = picture.field(i).kind == Picture::FieldKind::kNumber;
    matches = items[i].isNumber() == numeric;
  }
  PictureLine line;
  const bool ok = picture.fill(items, line);
  check(line.text().size() <= PictureLine::kCapacity);
  check(ok == (matches && !line.cut()));
  if (!matches) check(line.text().empty());
  if (picture.fieldCount() == 0 && items.empty() && ok) {
    check(line.text() == text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes,
                                      std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  if (data.ConsumeBool()) {
    checkNumberRoundTrip(data);
  } else {
    checkArbitraryPicture(data);
  }
  return 0;
}
