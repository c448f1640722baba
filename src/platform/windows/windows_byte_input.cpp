/*
 * Wraps blocking reads and a pipe check around a handle it never closes; a count of 0 stands for
 * end and failure alike.
 */
#include "platform/windows/windows_byte_input.h"

#include <windows.h>

#include <algorithm>

namespace decktag {

std::size_t WindowsByteInput::read(char* buffer, std::size_t size) {
  if (handle_ == nullptr || handle_ == INVALID_HANDLE_VALUE) return 0;
  DWORD got = 0;
  // Capped at 1 MiB, so the cast to a 32-bit DWORD can't truncate.
  const DWORD wanted =
      static_cast<DWORD>(std::min<std::size_t>(size, 1u << 20));
  if (!::ReadFile(handle_, buffer, wanted, &got, nullptr)) return 0;
  return got;
}

bool WindowsByteInput::waiting() {
  if (handle_ == nullptr || handle_ == INVALID_HANDLE_VALUE) return false;
  DWORD available = 0;
  // Peeking leaves the bytes in the pipe for read.
  if (::GetFileType(handle_) != FILE_TYPE_PIPE ||
      !::PeekNamedPipe(handle_, nullptr, 0, nullptr, &available, nullptr)) {
    return false;
  }
  return available > 0;
}

void* WindowsByteInput::standardInput() {
  return ::GetStdHandle(STD_INPUT_HANDLE);
}

void* WindowsByteInput::standardOutput() {
  return ::GetStdHandle(STD_OUTPUT_HANDLE);
}

}  // namespace decktag
