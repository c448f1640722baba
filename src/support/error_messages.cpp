/*
 * Finds an error number's text by scanning the message table in order.
 */
#include "support/error_messages.h"

namespace decktag {

std::string_view errorMessageText(int number) {
  for (const ErrorMessage& message : kErrorMessages) {
    if (message.number == number) return message.text;
  }
  // No entry matched, as for 255.
  return "Unprintable error";
}

}  // namespace decktag
