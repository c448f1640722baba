#include "platform/windows/windows_file_system.h"

#include <windows.h>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/error_numbers.h"
#include "platform/windows/windows_error_mapping.h"
#include "platform/windows/windows_text.h"

namespace decktag {

namespace {

// Large enough for every block the run reads or writes at once.
constexpr std::size_t kMaxTransfer = 1u << 30;

std::optional<FileIdentity> identityOf(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(handle, &info)) return std::nullopt;
  return FileIdentity{info.dwVolumeSerialNumber,
                      (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) |
                          info.nFileIndexLow};
}

FileKind kindOf(HANDLE handle) {
  return ::GetFileType(handle) == FILE_TYPE_DISK ? FileKind::kDisk
                                                 : FileKind::kDevice;
}

PlatformError openFailure(OpenRole role, DWORD errorCode) {
  return PlatformError(windowsOpenFailureNumber(role, errorCode));
}

// The identity of the file a name leads to now, without opening it for
// reading or writing, and whatever sharing it is open with.
std::optional<FileIdentity> identityOfName(const std::wstring& path) {
  HANDLE handle = ::CreateFileW(
      path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<FileIdentity> identity = identityOf(handle);
  ::CloseHandle(handle);
  return identity;
}

// Before a read of a pipe that has nothing to give yet.
void beforeRead(HANDLE handle, const FileWaits& waits) {
  DWORD available = 0;
  if (::GetFileType(handle) == FILE_TYPE_PIPE &&
      ::PeekNamedPipe(handle, nullptr, 0, nullptr, &available, nullptr) &&
      available == 0) {
    waits.waiting();
  }
}

class WindowsInputFile : public InputFile {
 public:
  WindowsInputFile(HANDLE handle, FileIdentity identity, const FileWaits& waits)
      : handle_(handle),
        kind_(kindOf(handle)),
        identity_(identity),
        waits_(waits) {}
  ~WindowsInputFile() override { close(); }
  WindowsInputFile(const WindowsInputFile&) = delete;
  WindowsInputFile& operator=(const WindowsInputFile&) = delete;

  PlatformResult<std::size_t> read(char* buffer, std::size_t size) override {
    if (kind_ == FileKind::kDevice) beforeRead(handle_, waits_);
    while (true) {
      DWORD got = 0;
      const DWORD wanted = static_cast<DWORD>(std::min(size, kMaxTransfer));
      if (::ReadFile(handle_, buffer, wanted, &got, nullptr)) return got;
      const DWORD errorCode = ::GetLastError();
      // The writing end of a pipe closed: that is the end of the file.
      if (errorCode == ERROR_BROKEN_PIPE) return std::size_t{0};
      // A wait cancelled for anything but a break is waited again.
      if (errorCode == ERROR_OPERATION_ABORTED && !waits_.breakRequested()) {
        continue;
      }
      return failure(errorCode);
    }
  }

  // Leaves the position of read() where it was.
  PlatformResult<std::size_t> readAt(std::uint64_t offset, char* buffer,
                                     std::size_t size) override {
    LARGE_INTEGER zero{}, position{};
    if (!::SetFilePointerEx(handle_, zero, &position, FILE_CURRENT)) {
      return failure(::GetLastError());
    }
    std::size_t total = 0;
    while (total < size) {
      OVERLAPPED at{};
      const std::uint64_t next = offset + total;
      at.Offset = static_cast<DWORD>(next);
      at.OffsetHigh = static_cast<DWORD>(next >> 32);
      DWORD got = 0;
      const DWORD wanted =
          static_cast<DWORD>(std::min(size - total, kMaxTransfer));
      if (!::ReadFile(handle_, buffer + total, wanted, &got, &at)) {
        if (::GetLastError() == ERROR_HANDLE_EOF) break;
        return failure(::GetLastError());
      }
      if (got == 0) break;
      total += got;
    }
    ::SetFilePointerEx(handle_, position, nullptr, FILE_BEGIN);
    return total;
  }

  FileIdentity identity() const override { return identity_; }

  // Nothing was written through this file, so a failing close loses
  // nothing and is not reported.
  PlatformError close() override {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    return PlatformError::none();
  }

 private:
  PlatformError failure(DWORD errorCode) const {
    return PlatformError(windowsReadFailureNumber(errorCode, kind_));
  }

  HANDLE handle_;
  FileKind kind_;
  FileIdentity identity_;
  const FileWaits& waits_;
};

// Notes a disk file open for writing among `writing` from its open to its
// close.
class WritingEntry {
 public:
  WritingEntry(std::shared_ptr<std::vector<FileIdentity>> writing,
               FileIdentity identity)
      : writing_(std::move(writing)), identity_(identity) {
    if (identity_ != FileIdentity{}) writing_->push_back(identity_);
  }
  ~WritingEntry() { end(); }
  WritingEntry(const WritingEntry&) = delete;
  WritingEntry& operator=(const WritingEntry&) = delete;

  void end() {
    if (identity_ == FileIdentity{}) return;
    const auto entry = std::find(writing_->begin(), writing_->end(), identity_);
    if (entry != writing_->end()) writing_->erase(entry);
    identity_ = FileIdentity{};
  }

 private:
  std::shared_ptr<std::vector<FileIdentity>> writing_;
  FileIdentity identity_;
};

class WindowsOutputFile : public OutputFile {
 public:
  WindowsOutputFile(HANDLE handle, FileIdentity identity,
                    std::shared_ptr<std::vector<FileIdentity>> writing)
      : handle_(handle),
        kind_(kindOf(handle)),
        identity_(identity),
        entry_(std::move(writing), identity) {}
  ~WindowsOutputFile() override {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }
  WindowsOutputFile(const WindowsOutputFile&) = delete;
  WindowsOutputFile& operator=(const WindowsOutputFile&) = delete;

  // Only a disk file can be cut; a device or a pipe has no earlier
  // contents to discard. A file that already ends where it would be
  // cut, as a new output deck does, is left alone.
  PlatformError cut() override {
    if (kind_ != FileKind::kDisk) return PlatformError::none();
    LARGE_INTEGER zero{}, position{}, size{};
    if (!::SetFilePointerEx(handle_, zero, &position, FILE_CURRENT)) {
      return cutFailure(::GetLastError());
    }
    if (::GetFileSizeEx(handle_, &size) && size.QuadPart == position.QuadPart) {
      return PlatformError::none();
    }
    if (!::SetEndOfFile(handle_)) return cutFailure(::GetLastError());
    return PlatformError::none();
  }

  PlatformError write(const char* data, std::size_t size) override {
    while (size > 0) {
      DWORD written = 0;
      const DWORD wanted = static_cast<DWORD>(std::min(size, kMaxTransfer));
      if (!::WriteFile(handle_, data, wanted, &written, nullptr)) {
        return failure(::GetLastError());
      }
      if (written == 0) return failure(0);
      data += written;
      size -= written;
    }
    return PlatformError::none();
  }

  std::optional<std::uint64_t> size() override {
    LARGE_INTEGER size{};
    if (kind_ != FileKind::kDisk || handle_ == INVALID_HANDLE_VALUE ||
        !::GetFileSizeEx(handle_, &size)) {
      return std::nullopt;
    }
    return static_cast<std::uint64_t>(size.QuadPart);
  }

  PlatformError cutBack(std::uint64_t size) override {
    if (kind_ != FileKind::kDisk || handle_ == INVALID_HANDLE_VALUE) {
      return PlatformError::none();
    }
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(size);
    if (!::SetFilePointerEx(handle_, end, nullptr, FILE_BEGIN) ||
        !::SetEndOfFile(handle_)) {
      return cutFailure(::GetLastError());
    }
    return PlatformError::none();
  }

  FileIdentity identity() const override { return identity_; }

  PlatformError close() override {
    if (handle_ == INVALID_HANDLE_VALUE) return PlatformError::none();
    const BOOL closed = ::CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    entry_.end();
    if (closed) return PlatformError::none();
    return PlatformError(windowsCloseFailureNumber(::GetLastError()));
  }

 private:
  PlatformError failure(DWORD errorCode) const {
    return PlatformError(windowsWriteFailureNumber(errorCode, kind_));
  }
  PlatformError cutFailure(DWORD errorCode) const {
    return PlatformError(windowsWriteFailureNumber(errorCode, FileKind::kDisk));
  }

  HANDLE handle_;
  FileKind kind_;
  FileIdentity identity_;
  WritingEntry entry_;
};

// A directory opens for nothing but its attributes; as a deck it is
// refused as access denied, as the system refuses it everywhere else.
bool isDirectory(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info;
  return ::GetFileInformationByHandle(handle, &info) &&
         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A device or a pipe has no file index to tell it apart by; its
// identity is taken as none, which no disk file shares.
FileIdentity identityOrNone(HANDLE handle) {
  if (kindOf(handle) != FileKind::kDisk) return FileIdentity{};
  return identityOf(handle).value_or(FileIdentity{});
}

// Whom a file opened for reading lets in beside the run. Nobody may
// write the card deck or the data file while the run reads them, but
// either may be renamed over or deleted: the run keeps reading the file
// it opened, and decktag-dict can replace a data file a run is loading.
// The search's probe lets writers in too, so that it finds the data file
// even where it is the very file open as the output deck; the run then
// refuses it as the output deck before a byte of it is cut.
DWORD readSharing(OpenRole role) {
  const DWORD sharing = FILE_SHARE_READ | FILE_SHARE_DELETE;
  return role == OpenRole::kTrialOpen ? sharing | FILE_SHARE_WRITE : sharing;
}

// Whether the file the probe opened at `path` is one the run could not
// open again as the data file: another program writes it, or holds it
// with sharing that refuses readers who refuse writers. The run's own
// output deck, written through `writing`, is let through; the run refuses
// it as the output deck before a byte of it is cut.
bool heldFromTheRun(const std::wstring& path, const FileIdentity& identity,
                    const std::vector<FileIdentity>& writing) {
  HANDLE again = ::CreateFileW(path.c_str(), GENERIC_READ,
                               readSharing(OpenRole::kDataFile), nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (again != INVALID_HANDLE_VALUE) {
    ::CloseHandle(again);
    return false;
  }
  if (::GetLastError() != ERROR_SHARING_VIOLATION) return false;
  return std::find(writing.begin(), writing.end(), identity) == writing.end();
}

}  // namespace

std::optional<FileIdentity> windowsDiskFileIdentity(void* handle) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE ||
      kindOf(handle) != FileKind::kDisk) {
    return std::nullopt;
  }
  return identityOf(handle);
}

std::optional<FileIdentity> windowsFileIdentity(const std::string& name) {
  return identityOfName(toWide(name));
}

std::string_view afterDevicePrefix(std::string_view name) {
  const auto separator = [](char c) { return c == '\\' || c == '/'; };
  const bool prefixed =
      name.size() >= 4 && separator(name[0]) && separator(name[1]) &&
      (name[2] == '?' || name[2] == '.') && separator(name[3]);
  return prefixed ? name.substr(4) : name;
}

bool acceptableWindowsName(const std::string& fullName) {
  const std::string_view name = afterDevicePrefix(fullName);
  if (name.find_first_of(std::string_view("*?\0", 3)) != std::string::npos) {
    return false;
  }
  const std::size_t colon = name.find(':');
  if (colon == std::string::npos) return true;
  const bool afterDriveLetter =
      colon == 1 && ((name[0] >= 'A' && name[0] <= 'Z') ||
                     (name[0] >= 'a' && name[0] <= 'z'));
  return afterDriveLetter && name.find(':', colon + 1) == std::string::npos;
}

PlatformResult<std::unique_ptr<InputFile>> WindowsFileSystem::openForReading(
    const std::string& name, OpenRole role) {
  if (!acceptableWindowsName(name)) {
    return PlatformError(error::kBadFileName);
  }
  const std::wstring path = toWide(name);
  HANDLE handle =
      ::CreateFileW(path.c_str(), GENERIC_READ, readSharing(role), nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    return openFailure(role, ::GetLastError());
  }
  if (isDirectory(handle)) {
    ::CloseHandle(handle);
    return openFailure(role, ERROR_ACCESS_DENIED);
  }
  const FileIdentity identity = identityOrNone(handle);
  if (role == OpenRole::kTrialOpen && kindOf(handle) == FileKind::kDisk &&
      heldFromTheRun(path, identity, *writing_)) {
    ::CloseHandle(handle);
    return openFailure(role, ERROR_SHARING_VIOLATION);
  }
  return std::unique_ptr<InputFile>(
      std::make_unique<WindowsInputFile>(handle, identity, waits_));
}

PlatformResult<std::unique_ptr<OutputFile>> WindowsFileSystem::openForWriting(
    const std::string& name, std::optional<FileIdentity> alreadyOpen) {
  constexpr OpenRole kRole = OpenRole::kOutputDeck;
  const PlatformError sameFile(error::kFileAlreadyOpen);
  if (!acceptableWindowsName(name)) {
    return PlatformError(error::kBadFileName);
  }
  // A device has no identity to compare; it is never the card deck's
  // file under another name.
  const bool compare = alreadyOpen && *alreadyOpen != FileIdentity{};
  const std::wstring path = toWide(name);
  if (compare && identityOfName(path) == *alreadyOpen) return sameFile;
  HANDLE handle =
      ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    return openFailure(kRole, ::GetLastError());
  }
  // The name may have been pointed at the open file between the look
  // and the open; nothing has been written, so refusing now is in time.
  const FileIdentity identity = identityOrNone(handle);
  if (compare && identity == *alreadyOpen) {
    ::CloseHandle(handle);
    return sameFile;
  }
  return std::unique_ptr<OutputFile>(
      std::make_unique<WindowsOutputFile>(handle, identity, writing_));
}

}  // namespace decktag
