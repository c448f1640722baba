/*
 * Pushes bytes out in pieces and totals what is lost; a failed write doesn't keep later ones from
 * trying the handle again.
 */
#include "platform/windows/windows_byte_output.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/windows/windows_file_system.h"

namespace decktag {

void WindowsByteOutput::write(std::string_view bytes) {
  const std::size_t lost = writeAll(bytes);
  if (lost == 0) return;
  // The first failure is the one the user needs to hear of: the later
  // ones follow from it.
  if (loss_.bytes == 0) {
    // Needs the error code writeAll left, so no other system call may come between.
    loss_.reason = "Windows error " + std::to_string(::GetLastError());
  }
  loss_.bytes += lost;
}

std::optional<FileIdentity> WindowsByteOutput::identity() const {
  return windowsDiskFileIdentity(handle_);
}

std::size_t WindowsByteOutput::writeAll(std::string_view bytes) {
  if (handle_ == nullptr || handle_ == INVALID_HANDLE_VALUE) {
    ::SetLastError(ERROR_INVALID_HANDLE);
    return bytes.size();
  }
  const char* next = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    DWORD written = 0;
    const DWORD size =
        static_cast<DWORD>(std::min<std::size_t>(left, 1u << 20));
    // Earlier rounds are already out: 3 MiB failing after a full first round loses 2 MiB.
    if (!::WriteFile(handle_, next, size, &written, nullptr)) return left;
    // Success without progress would loop forever, and it leaves no error code to report.
    if (written == 0) {
      ::SetLastError(ERROR_WRITE_FAULT);
      return left;
    }
    next += written;
    left -= written;
  }
  return 0;
}

}  // namespace decktag
