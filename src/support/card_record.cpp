#include "support/card_record.h"

#include <algorithm>

namespace decktag {

CardRecord CardRecord::fromLine(std::string_view cardLine) {
  CardRecord record;
  record.overwrite(1, cardLine);
  return record;
}

void CardRecord::overwrite(int column, std::string_view source) {
  if (column < 1 || column > kWidth) return;
  std::size_t room = static_cast<std::size_t>(kWidth - column + 1);
  std::size_t count = std::min(room, source.size());
  std::copy_n(source.data(), count, bytes_.begin() + (column - 1));
}

}  // namespace decktag
