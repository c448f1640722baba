#ifndef DECKTAG_SUPPORT_ERROR_MESSAGES_H_
#define DECKTAG_SUPPORT_ERROR_MESSAGES_H_

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "platform/error_numbers.h"

namespace decktag {

// An error number and the text the fatal report shows for it.
struct ErrorMessage {
  int number;
  std::string_view text;
};

// How many error numbers have a text of their own.
#define DECKTAG_ERROR_MESSAGE_NUMBER(name, number, text) number,
constexpr std::size_t kErrorMessageCount =
    std::initializer_list<int>{DECKTAG_ERROR_LIST(DECKTAG_ERROR_MESSAGE_NUMBER)}
        .size();
#undef DECKTAG_ERROR_MESSAGE_NUMBER

// Every error number that has a text of its own, in ascending order of
// numbers: those the run raises and those that stand for device
// failures a file system may report. The table is defined once, in
// error_messages.cpp: as an inline variable it is a section that every
// object may hold, and the mingw-w64 linker, optimising at link time,
// warns that it finds no symbol for it.
extern const std::array<ErrorMessage, kErrorMessageCount> kErrorMessages;

// The message text of an error number, "Unprintable error" for a number
// without one.
std::string_view errorMessageText(int number);

}  // namespace decktag

#endif  // DECKTAG_SUPPORT_ERROR_MESSAGES_H_
