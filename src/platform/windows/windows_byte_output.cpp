/*
 * Pushes bytes to a handle in pieces, and remembers a failure for good once one write falls short.
 */
#include "platform/windows/windows_byte_output.h"

#include <windows.h>

#include <algorithm>

namespace decktag {

void WindowsByteOutput::write(std::string_view bytes) {
  if (!writeAll(bytes)) failed_ = true;
}

bool WindowsByteOutput::writeAll(std::string_view bytes) {
  if (handle_ == nullptr || handle_ == INVALID_HANDLE_VALUE) return false;
  const char* next = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    DWORD written = 0;
    const DWORD size =
        static_cast<DWORD>(std::min<std::size_t>(left, 1u << 20));
    // A success that wrote nothing also counts as failure, since `left` would not shrink and the
    // loop would never end.
    if (!::WriteFile(handle_, next, size, &written, nullptr) || written == 0) {
      return false;
    }
    next += written;
    left -= written;
  }
  return true;
}

}  // namespace decktag
