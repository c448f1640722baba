#ifndef DECKTAG_PLATFORM_WINDOWS_WINDOWS_TEXT_H_
#define DECKTAG_PLATFORM_WINDOWS_WINDOWS_TEXT_H_

#include <string>
#include <string_view>

namespace decktag {

// Windows hands out its command line, environment and file names in
// UTF-16, while the run works on bytes. They travel through the run as
// UTF-8, which gives every name back exactly as it came, whatever the
// machine's code pages are; the run itself only ever changes the
// letters a to z.
std::string toUtf8(std::wstring_view text);
std::wstring toWide(std::string_view text);

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_WINDOWS_WINDOWS_TEXT_H_
