/*
 * Cuts the command tail from the raw command line once, at construction, and keeps it as UTF-8,
 * while variables are asked of the system afresh at each call. Names and values are converted
 * between UTF-8 and the system's wide characters on the way.
 */
#include "platform/windows/windows_environment.h"

#include <windows.h>

#include "platform/windows/windows_text.h"

namespace decktag {

WindowsEnvironment::WindowsEnvironment()
    : WindowsEnvironment(::GetCommandLineW()) {}

WindowsEnvironment::WindowsEnvironment(std::wstring_view commandLine)
    : tail_(toUtf8(tailOf(commandLine))) {}

std::wstring_view WindowsEnvironment::tailOf(std::wstring_view commandLine) {
  bool quoted = false;
  std::size_t end = 0;
  for (; end < commandLine.size(); ++end) {
    const wchar_t c = commandLine[end];
    if (c == L'"') quoted = !quoted;
    // The quote is toggled before this test, so a blank right after a closing quote ends the name.
    if (!quoted && (c == L' ' || c == L'\t')) break;
  }
  return commandLine.substr(end);
}

std::string WindowsEnvironment::commandTail() const { return tail_; }

std::string WindowsEnvironment::variable(const std::string& name) const {
  if (name.empty() || name.find('=') != std::string::npos) return {};
  const std::wstring wideName = toWide(name);
  std::wstring value(256, L'\0');
  while (true) {
    ::SetLastError(ERROR_SUCCESS);
    DWORD size = ::GetEnvironmentVariableW(wideName.c_str(), value.data(),
                                           static_cast<DWORD>(value.size()));
    // A variable that is missing and one that is empty both come back as an empty string.
    if (size == 0) return {};
    // On success the size leaves out the final null and is below the buffer's; otherwise it is the
    // size needed, null included. A value of 1000 characters gives 1001 first, then 1000. The loop
    // asks again in case the value grew in between.
    if (size < value.size()) {
      value.resize(size);
      return toUtf8(value);
    }
    value.resize(size);
  }
}

}  // namespace decktag
