/*
 * Expands the shared error list into one table of numbers and texts, then answers each lookup by
 * scanning it from the front until a number matches.
 */
#include "support/error_messages.h"

namespace decktag {

#define DECKTAG_ERROR_MESSAGE(name, number, text) \
  ErrorMessage{error::name, text},
const std::array<ErrorMessage, kErrorMessageCount> kErrorMessages{
    DECKTAG_ERROR_LIST(DECKTAG_ERROR_MESSAGE)};
#undef DECKTAG_ERROR_MESSAGE

std::string_view errorMessageText(int number) {
  for (const ErrorMessage& message : kErrorMessages) {
    if (message.number == number) return message.text;
  }
  return "Unprintable error";
}

}  // namespace decktag
