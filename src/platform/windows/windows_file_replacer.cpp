#include "platform/windows/windows_file_replacer.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/error_numbers.h"
#include "platform/windows/windows_error_mapping.h"
#include "platform/windows/windows_file_system.h"
#include "platform/windows/windows_text.h"

namespace decktag {

namespace {

std::wstring directoryOf(const std::wstring& path) {
  const std::size_t separator = path.find_last_of(L"\\/:");
  if (separator == std::wstring::npos) return L".";
  if (path[separator] == L':') return path.substr(0, separator + 1);
  return separator == 0 ? path.substr(0, 1) : path.substr(0, separator);
}

// A new file of its own in `directory`, never one that is there.
HANDLE createTemporary(const std::wstring& directory, std::wstring& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = directory + L"\\.decktag-dict-" +
           std::to_wstring(::GetCurrentProcessId()) + L"-" +
           std::to_wstring(::GetTickCount64() + attempt);
    HANDLE file = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) {
      return file;
    }
  }
  return INVALID_HANDLE_VALUE;
}

std::wstring fullPathOf(const std::wstring& path) {
  const DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  const DWORD length =
      ::GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return path;
  full.resize(length);
  return full;
}

// Whether a full path leads into the device namespace rather than to a
// folder of a volume or a share: "\\.\NUL", "\\.\COM1" and
// "\\.\pipe\name" do, and so does a volume itself ("\\.\C:");
// "\\.\C:\DATA\VELTRA.FND", "\\?\C:\...", "\\?\UNC\server\share\..."
// and "\\?\Volume{...}\..." lead to files.
bool inDeviceNamespace(const std::wstring& fullPath) {
  const std::string name = toUtf8(fullPath);
  const std::string_view rest = afterDevicePrefix(name);
  if (rest.size() == name.size()) return false;
  const bool driveFolder =
      rest.size() > 2 && rest[1] == ':' && (rest[2] == '\\' || rest[2] == '/');
  const bool share = rest.size() > 4 && (rest[0] == 'U' || rest[0] == 'u') &&
                     (rest[1] == 'N' || rest[1] == 'n') &&
                     (rest[2] == 'C' || rest[2] == 'c') && rest[3] == '\\';
  const bool volume = rest.rfind("Volume{", 0) == 0 &&
                      rest.find("}\\") != std::string_view::npos;
  return !driveFolder && !share && !volume;
}

// Whether `target` may be given a new file in its place: nothing there
// yet, or a file. A device name (NUL, CON, COM1, in any folder) and a
// pipe name lead to the device namespace, which holds no file; a
// directory is told by its attributes.
bool namesAFileOrNothing(const std::wstring& target) {
  const std::wstring full = fullPathOf(target);
  if (inDeviceNamespace(full)) return false;
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  return attributes == INVALID_FILE_ATTRIBUTES ||
         (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// A step that failed: the error number it stands for and the system's
// error code that told of it.
struct Failure {
  int number = 0;
  DWORD errorCode = ERROR_SUCCESS;

  bool ok() const { return number == 0; }
};

Failure placingFailure(DWORD errorCode) {
  return {windowsOpenFailureNumber(OpenRole::kOutputDeck, errorCode),
          errorCode};
}

// `errorCode` 0 is a write that stored nothing more: the disk is full.
Failure writeFailure(DWORD errorCode) {
  return {windowsWriteFailureNumber(errorCode, FileKind::kDisk),
          errorCode == 0 ? static_cast<DWORD>(ERROR_DISK_FULL) : errorCode};
}

Failure closeFailure(DWORD errorCode) {
  return {windowsCloseFailureNumber(errorCode), errorCode};
}

Failure fill(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    const DWORD size =
        static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
    if (!::WriteFile(file, bytes.data(), size, &written, nullptr)) {
      return writeFailure(::GetLastError());
    }
    if (written == 0) return writeFailure(0);
    bytes.remove_prefix(written);
  }
  if (!::FlushFileBuffers(file)) return closeFailure(::GetLastError());
  return {};
}

// Whether everybody who has `path` open lets it be deleted, as every
// decktag run does with the data file it loads.
DWORD deletionRefusal(const std::wstring& path) {
  HANDLE probe = ::CreateFileW(
      path.c_str(), DELETE,
      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (probe == INVALID_HANDLE_VALUE) return ::GetLastError();
  ::CloseHandle(probe);
  return ERROR_SUCCESS;
}

// Puts the written file in the place of `target` in one step: a rename
// with write-through. The system refuses to rename over a file that is
// open, even where those who hold it share its deletion (a decktag run
// loading the data file); that file is replaced with ReplaceFileW
// instead, once it is plain that it may be, since a failing ReplaceFileW
// may leave files of its own behind. Both names are full already.
Failure putInPlace(const std::wstring& from, const std::wstring& to) {
  if (::MoveFileExW(from.c_str(), to.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return {};
  }
  const DWORD refused = ::GetLastError();
  if (refused != ERROR_ACCESS_DENIED && refused != ERROR_SHARING_VIOLATION) {
    return placingFailure(refused);
  }
  const DWORD deletion = deletionRefusal(to);
  if (deletion == ERROR_SHARING_VIOLATION) return placingFailure(deletion);
  if (deletion != ERROR_SUCCESS) return placingFailure(refused);
  if (::ReplaceFileW(to.c_str(), from.c_str(), nullptr,
                     REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
    return {};
  }
  return placingFailure(::GetLastError());
}

// Writes the new file beside `target`, a full name, and puts it in its
// place. Every name is made before the file is, so that memory running
// out cannot leave the file behind: from its making to its deletion or
// its new name, nothing is allocated.
Failure writeInPlace(const std::wstring& target, std::string_view bytes) {
  std::wstring temporary;
  HANDLE file = createTemporary(directoryOf(target), temporary);
  if (file == INVALID_HANDLE_VALUE) return placingFailure(::GetLastError());
  Failure result = fill(file, bytes);
  if (!::CloseHandle(file) && result.ok()) {
    result = closeFailure(::GetLastError());
  }
  if (result.ok()) result = putInPlace(temporary, target);
  if (!result.ok()) ::DeleteFileW(temporary.c_str());
  return result;
}

// Whether the state of what is at `target` can be read: there is a file
// there, or nothing at all.
Failure lookAt(const std::wstring& target) {
  if (::GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES) {
    return {};
  }
  const DWORD why = ::GetLastError();
  if (why == ERROR_FILE_NOT_FOUND) return {};
  return placingFailure(why);
}

ReplaceResult resultOf(Failure failure) {
  if (failure.ok()) return {};
  return {PlatformError(failure.number), windowsErrorText(failure.errorCode)};
}

}  // namespace

bool WindowsFileReplacer::mayReplace(const std::string& path) {
  return !acceptableWindowsName(path) || namesAFileOrNothing(toWide(path));
}

ReplaceResult WindowsFileReplacer::replace(
    const std::string& path, std::string_view bytes,
    std::optional<FileIdentity> mustNotBe) {
  if (!acceptableWindowsName(path)) {
    return {PlatformError(error::kBadFileName), ""};
  }
  const std::wstring target = toWide(path);
  if (!namesAFileOrNothing(target)) {
    return {PlatformError(error::kPathFileAccessError), ""};
  }
  if (mustNotBe && *mustNotBe != FileIdentity{} &&
      windowsFileIdentity(path) == *mustNotBe) {
    return {PlatformError(error::kFileAlreadyOpen), ""};
  }
  // A file that is there but cannot be looked at is not made anew.
  if (Failure unseen = lookAt(target); !unseen.ok()) return resultOf(unseen);
  return resultOf(writeInPlace(fullPathOf(target), bytes));
}

}  // namespace decktag
