#ifndef DECKTAG_SUPPORT_ERROR_MESSAGES_H_
#define DECKTAG_SUPPORT_ERROR_MESSAGES_H_

#include <array>
#include <string_view>

#include "platform/error_numbers.h"

namespace decktag {

// An error number and the text the fatal report shows for it.
struct ErrorMessage {
  int number;
  std::string_view text;
};

// Every error number that has a text of its own, in ascending order of
// numbers: those the run raises and those that stand for device
// failures a file system may report.
#define DECKTAG_ERROR_MESSAGE(name, number, text) \
  ErrorMessage{error::name, text},
inline constexpr std::array kErrorMessages{
    DECKTAG_ERROR_LIST(DECKTAG_ERROR_MESSAGE)};
#undef DECKTAG_ERROR_MESSAGE

// The message text of an error number, "Unprintable error" for a number
// without one.
std::string_view errorMessageText(int number);

}  // namespace decktag

#endif  // DECKTAG_SUPPORT_ERROR_MESSAGES_H_
