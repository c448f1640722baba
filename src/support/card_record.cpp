/*
 * Makes a fresh record with the same assign that refills one.
 */
#include "support/card_record.h"

namespace decktag {

CardRecord CardRecord::fromLine(std::string_view cardLine) {
  CardRecord record;
  record.assign(cardLine);
  return record;
}

}  // namespace decktag
