/*
 * Converts between UTF-16 and UTF-8 in two passes: the first call measures the result, the second
 * fills a string of that size.
 */
#include "platform/windows/windows_text.h"

#include <windows.h>

namespace decktag {

std::string toUtf8(std::wstring_view text) {
  // The Win32 call fails on a length of 0, so empty text is answered here.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0,
                                    nullptr, nullptr);
  std::string result(static_cast<std::size_t>(bytes), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, result.data(), bytes,
                        nullptr, nullptr);
  return result;
}

std::wstring toWide(std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // With an explicit length no terminating null is needed or counted.
  int units = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring result(static_cast<std::size_t>(units), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, result.data(), units);
  return result;
}

}  // namespace decktag
