#ifndef DECKTAG_SUPPORT_ERROR_MESSAGES_H_
#define DECKTAG_SUPPORT_ERROR_MESSAGES_H_

#include <string_view>

namespace decktag {

// The message text of an error number, "Unprintable error" for a number
// without one.
std::string_view errorMessageText(int number);

}  // namespace decktag

#endif  // DECKTAG_SUPPORT_ERROR_MESSAGES_H_
